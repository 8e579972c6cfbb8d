#include "platform/base/SavePackage.h"

#include "platform/base/Log.h"

namespace platform {
namespace {

bool isSavePackageValue(const nlohmann::json& value) {
    return value.is_boolean() || JsonFileStore::holdsInt(value);
}

}  // namespace

SavePackage& SavePackage::instance() {
    static SavePackage package;
    return package;
}

SavePackage::SavePackage(std::optional<std::filesystem::path> file)
    : JsonFileStore("save package", "savepackage.json", isSavePackageValue, std::move(file)) {}

void SavePackage::storeValue(std::string_view key, nlohmann::json value) {
    if (set(key, std::move(value))) save();
}

void SavePackage::logWrongKind(std::string_view key, const char* wanted) {
    Log::warning("Save package value \"" + std::string(key) + "\" is not a " + wanted);
}

}  // namespace platform
