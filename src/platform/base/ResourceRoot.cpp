#include "platform/base/ResourceRoot.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path resourceRoot() {
    if (const char* env = std::getenv("CHESS_RESOURCES"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "resources";
    return exe.parent_path() / "resources";
}

}  // namespace platform
