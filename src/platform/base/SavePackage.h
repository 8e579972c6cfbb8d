#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/base/JsonFileStore.h"

namespace platform {

template <class T>
concept SavePackageValue = std::same_as<T, int> || std::same_as<T, bool> || std::is_enum_v<T>;

// The typed key-value save package: ints, bools and enumerations (kept as their number), in
// "savepackage.json" in the data folder. Every save() of a value is written to the disk at once.
class SavePackage : public JsonFileStore {
public:
    static SavePackage& instance();
    static void useMemoryOnly() { instance().detachFromFile(); }

    explicit SavePackage(std::optional<std::filesystem::path> file = std::nullopt);

    using JsonFileStore::save;

    template <SavePackageValue T>
    void save(std::string_view key, T value) {
        if constexpr (std::is_enum_v<T>) {
            storeValue(key, static_cast<int>(value));
        } else {
            storeValue(key, value);
        }
    }

    // The fallback when the key is absent or holds another kind of value (the latter is logged).
    template <SavePackageValue T>
    T load(std::string_view key, T fallback) const {
        std::optional<nlohmann::json> value = get(key);
        if (!value) return fallback;
        constexpr bool wantBool = std::is_same_v<T, bool>;
        if (wantBool ? !value->is_boolean() : !value->is_number_integer()) {
            logWrongKind(key, wantBool ? "bool" : "number");
            return fallback;
        }
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(value->get<int>());
        } else {
            return value->get<T>();
        }
    }

    // A stored choice: an int in [min, max], else the fallback, with a warning for a value of
    // the wrong kind or out of range.
    int loadInRange(std::string_view key, int fallback, int min, int max) const;

    bool exists(std::string_view key) const { return hasKey(key); }

private:
    void storeValue(std::string_view key, nlohmann::json value);
    static void logWrongKind(std::string_view key, const char* wanted);
};

}  // namespace platform
