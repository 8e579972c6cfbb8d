#pragma once

#include <filesystem>

namespace platform {

// The folder the program reads its resources from: $CHESS_RESOURCES when set, otherwise the
// folder "resources" next to the running executable.
std::filesystem::path resourceRoot();

}  // namespace platform
