#pragma once

#include <filesystem>

namespace platform {

// The folder the program reads its resources from, as an absolute path: $CHESS_RESOURCES when
// set (relative to the working folder), otherwise resourceRootFor(the running executable's folder).
std::filesystem::path resourceRoot();
// "resources" beside the executable (a build tree) when it exists, else "../share/chess" from
// it (an installed program) when that exists, else the first (so that warnings name it).
std::filesystem::path resourceRootFor(const std::filesystem::path& exeFolder);

}  // namespace platform
