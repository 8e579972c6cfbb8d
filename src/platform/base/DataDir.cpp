/*
 * Works out the data folder afresh on every call, so a later setDataDir or environment change
 * shows at the next one. The mutex guards only the configured folder.
 */
#include "platform/base/DataDir.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex dataDirMutex;
std::filesystem::path configuredDir;

// A variable set to empty text counts as unset, so the next source is tried.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path dataDir() {
    if (const char* env = nonEmptyEnv("CHESS_DATA_DIR")) return env;
    {
        std::lock_guard lock(dataDirMutex);
        if (!configuredDir.empty()) return configuredDir;
    }
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "chess";
    if (const char* home = nonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "chess";
    // The last resort is relative to the working directory.
    return std::filesystem::path("chess-data");
}

void setDataDir(const std::filesystem::path& folder) {
    std::lock_guard lock(dataDirMutex);
    configuredDir = folder;
}

}  // namespace platform
