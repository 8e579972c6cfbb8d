/*
 * Adds typed access to the JSON store it derives from: getters fetch a copy of the value and test
 * its type, setters hand over an int or a string and change memory only.
 */
#include "platform/base/PreferenceStore.h"

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

namespace platform {
namespace {

// The base class applies this to each value it loads, so one true or 1.5 in the file gets the
// whole file set aside.
bool isPreferenceValue(const nlohmann::json& value) {
    return value.is_string() || JsonFileStore::holdsInt(value);
}

}  // namespace

PreferenceStore& PreferenceStore::instance() {
    // Building the store reads no file, so setDataDir still takes effect if called before the
    // first access.
    static PreferenceStore store;
    return store;
}

PreferenceStore::PreferenceStore(std::optional<std::filesystem::path> file)
    : JsonFileStore("preference store", "preferences.json", isPreferenceValue, std::move(file)) {}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
    std::optional<nlohmann::json> value = get(key);
    if (!value) return fallback;
    if (!holdsInt(*value)) {
        Log::warning("Preference \"" + std::string(key) + "\" holds a string, read as int");
        return fallback;
    }
    return value->get<int>();
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    std::optional<nlohmann::json> value = get(key);
    if (!value) return std::string(fallback);
    if (!value->is_string()) {
        Log::warning("Preference \"" + std::string(key) + "\" holds an int, read as string");
        return std::string(fallback);
    }
    return value->get<std::string>();
}

void PreferenceStore::setInt(std::string_view key, int value) {
    set(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    // The base class checks only the key; invalid text in a value would make dump() throw at
    // save().
    if (!isValidUtf8(value)) {
        Log::error("Preference \"" + std::string(key) + "\" not changed: the text is not UTF-8");
        return;
    }
    set(key, std::string(value));
}

}  // namespace platform
