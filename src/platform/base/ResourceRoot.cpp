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

namespace {

// Absolute, so that a caller that joins the root to a name and a loader that resolves relative
// names against the root agree (a relative root would be prefixed twice).
std::filesystem::path absoluteRoot(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal();
}

}  // namespace

std::filesystem::path resourceRoot() {
    if (const char* env = std::getenv("CHESS_RESOURCES"); env && *env) return absoluteRoot(env);
    // Every picture and text asks: look at the folders once.
    static const std::filesystem::path found = [] {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return absoluteRoot(ec ? std::filesystem::path("resources")
                               : resourceRootFor(exe.parent_path()));
    }();
    return found;
}

}  // namespace platform
