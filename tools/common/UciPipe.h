#pragma once

// The tools' name for the game's pipe to UCI programs (src/engine).
#include "engine/UciPipe.h"

namespace uci_tools {

using engine::AnalysisLine;
using engine::RepeatableStockfish;
using engine::UciOptions;
using engine::UciPipe;
using engine::UciText;

}  // namespace uci_tools
