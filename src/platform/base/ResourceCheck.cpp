/*
 * Tests whether the resource root is a directory and logs an error when it is not, remembering the
 * folder last reported.
 */
#include "platform/base/ResourceCheck.h"

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ResourceRoot.h"

namespace platform {

bool checkResourceRoot() {
    const std::filesystem::path root = resourceRoot();
    std::error_code ec;
    if (std::filesystem::is_directory(root, ec)) return true;
    static std::mutex mutex;
    static std::string reported;
    std::lock_guard lock(mutex);
    // Compares with the last folder reported, so a root that changes while the program runs is
    // reported again.
    if (reported != root.string()) {
        reported = root.string();
        Log::error("The resources folder " + reported +
                   " is missing: no pictures, sounds or texts can load. Set CHESS_RESOURCES to "
                   "the resources folder, or reinstall the game.");
    }
    return false;
}

}  // namespace platform
