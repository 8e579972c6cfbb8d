#pragma once

#include <filesystem>

namespace platform {

// The folder the stores live in: $CHESS_DATA_DIR when set, otherwise the folder given to
// setDataDir (the SDL layer passes SDL_GetPrefPath at start-up), otherwise $XDG_DATA_HOME/chess
// or ~/.local/share/chess.
std::filesystem::path dataDir();
void setDataDir(const std::filesystem::path& folder);

}  // namespace platform
