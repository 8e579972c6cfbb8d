/*
 * Keeps typed values on top of the JSON store: writes go through storeValue(), and loadInRange()
 * checks kind and limits before it hands out a number.
 */
#include "platform/base/SavePackage.h"

#include <cstdint>

#include "platform/base/Log.h"

namespace platform {
namespace {

bool isSavePackageValue(const nlohmann::json& value) {
    return value.is_boolean() || JsonFileStore::holdsInt(value);
}

}  // namespace

SavePackage& SavePackage::instance() {
    // Built on the first call, and only once even when several threads make it.
    static SavePackage package;
    return package;
}

SavePackage::SavePackage(std::optional<std::filesystem::path> file)
    : JsonFileStore("save package", "savepackage.json", isSavePackageValue, std::move(file)) {}

void SavePackage::storeValue(std::string_view key, nlohmann::json value) {
    // The file is written only when set() returns true.
    if (set(key, std::move(value))) save();
}

int SavePackage::loadInRange(std::string_view key, int fallback, int min, int max) const {
    std::optional<nlohmann::json> value = get(key);
    if (!value) return fallback;
    if (!value->is_number_integer()) {
        logWrongKind(key, "number");
        return fallback;
    }
    // Read wide, so that a value beyond int is not cut down into the range.
    const bool huge = value->is_number_unsigned() && value->get<uint64_t>() > INT64_MAX;
    // An unsigned JSON number may exceed int64_t; it becomes INT64_MAX, which is above every int
    // maximum and so is refused below. Likewise 4294967297 is refused as itself, where a cut to 32
    // bits would turn it into 1.
    const int64_t number = huge ? INT64_MAX : value->get<int64_t>();
    if (number < min || number > max) {
        Log::warning("Save package value \"" + std::string(key) + "\" is " +
                     std::to_string(number) + ", outside " + std::to_string(min) + ".." +
                     std::to_string(max) + "; using " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(number);
}

void SavePackage::logWrongKind(std::string_view key, const char* wanted) {
    Log::warning("Save package value \"" + std::string(key) + "\" is not a " + wanted);
}

}  // namespace platform
