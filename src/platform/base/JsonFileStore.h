#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The common core of the preference store and the save package: values kept in memory, read from
// their file at the first access and written back atomically. The file is UTF-8 JSON:
//   {"store": "<kind>", "version": 1, "values": {"<key>": <value>, ...}}
// A file that cannot be read is renamed to "<file>.unreadable-<UTC time>" and the store starts
// empty; when even the rename fails the store never writes, so the old file survives.
class JsonFileStore {
public:
    JsonFileStore(const JsonFileStore&) = delete;
    JsonFileStore& operator=(const JsonFileStore&) = delete;

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes every value to the file; true when it is on the disk (or the store is memory-only).
    bool save();
    // Forgets the file and every value: nothing is read or written from now on.
    void detachFromFile();
    // Forgets every value, and a detach: the file (the given one, else in dataDir() as it is
    // then) is read again at the next access, as at a new start of the program.
    void reopen();
    // Where the values are kept; empty when memory-only.
    std::filesystem::path file() const;

    // A JSON integer that fits an int.
    static bool holdsInt(const nlohmann::json& value);

protected:
    using ValueCheck = bool (*)(const nlohmann::json& value);

    // Without a file the store uses dataDir() / defaultFileName, resolved at the first access.
    JsonFileStore(std::string kind, std::string defaultFileName, ValueCheck valueCheck,
                  std::optional<std::filesystem::path> file);

    std::optional<nlohmann::json> get(std::string_view key) const;
    // Refuses (logs) a key that is not UTF-8 text.
    bool set(std::string_view key, nlohmann::json value);
    const std::string& kind() const { return kind_; }

private:
    void ensureLoaded() const;
    std::optional<std::string> invalidReason(const nlohmann::json& document) const;
    void setAside(const std::string& reason) const;
    bool writeFile();

    const std::string kind_;
    const std::string defaultFileName_;
    const ValueCheck valueCheck_;
    const std::optional<std::filesystem::path> givenFile_;
    mutable std::mutex mutex_;
    mutable std::optional<std::filesystem::path> file_;
    mutable nlohmann::json values_ = nlohmann::json::object();
    mutable bool loaded_ = false;
    mutable bool writeBlocked_ = false;
    bool memoryOnly_ = false;
};

}  // namespace platform
