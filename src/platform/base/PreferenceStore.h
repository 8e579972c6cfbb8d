#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/JsonFileStore.h"

namespace platform {

// The key-value preference store: ints and strings, kept in "preferences.json" in the data
// folder. Changes stay in memory until save().
class PreferenceStore : public JsonFileStore {
public:
    // The player's store in dataDir(); its file is first read at the first access.
    static PreferenceStore& instance();
    // From now on the shared store neither reads nor writes any file (the UCI engine, tests).
    static void useMemoryOnly() { instance().detachFromFile(); }

    explicit PreferenceStore(std::optional<std::filesystem::path> file = std::nullopt);

    // The fallback when the key is absent or holds the other type (the latter is logged).
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setInt(std::string_view key, int value);
    // Any UTF-8 text, including NUL and control characters; text that is not UTF-8 is refused
    // (logged) and the old value kept.
    void setString(std::string_view key, std::string_view value);
};

}  // namespace platform
