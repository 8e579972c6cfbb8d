#include "platform/base/ResourceRoot.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path resourceRootFor(const std::filesystem::path& exeFolder) {
    std::error_code ec;
    std::filesystem::path beside = exeFolder / "resources";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    std::filesystem::path installed = (exeFolder / ".." / "share" / "chess").lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return beside;
}

std::filesystem::path resourceRoot() {
    if (const char* env = std::getenv("CHESS_RESOURCES"); env && *env) return env;
    // Every picture and text asks: look at the folders once.
    static const std::filesystem::path found = [] {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path("resources") : resourceRootFor(exe.parent_path());
    }();
    return found;
}

}  // namespace platform
