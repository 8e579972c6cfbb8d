#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

class GameData;
class PlayerData;

// The stored records as XML text: a declaration, the root named after the record, one element
// per stored field in declaration order, two spaces of indentation per level.
class SerializerManager {
public:
    // The XML text, or the empty string (logged) when a text field cannot go into XML.
    static std::string Serialize(const GameData& record);
    static std::string Serialize(const PlayerData& record);
    // A new record read from the text, or null (logged) when the text is not such a record.
    template <class Record>
    static std::unique_ptr<Record> Deserialize(std::string_view xml);
    // The record stored as text under key in the preference store; null when there is none or it
    // cannot be read (logged).
    template <class Record>
    static std::unique_ptr<Record> LoadStored(const std::string& key);

private:
    static std::string LoadStoredText(const std::string& key);
    static void LogLoadError(const std::exception& error);
    // The next save overwrites the stored text, so it is kept aside first.
    static void KeepUnreadable(const std::string& key, const std::string& xml);
};

template <>
std::unique_ptr<GameData> SerializerManager::Deserialize<GameData>(std::string_view xml);
template <>
std::unique_ptr<PlayerData> SerializerManager::Deserialize<PlayerData>(std::string_view xml);

template <class Record>
std::unique_ptr<Record> SerializerManager::LoadStored(const std::string& key) {
    const std::string xml = LoadStoredText(key);
    if (xml.empty()) return nullptr;
    std::unique_ptr<Record> record;
    try {
        record = Deserialize<Record>(xml);
    } catch (const std::exception& e) {
        LogLoadError(e);
    }
    if (!record) KeepUnreadable(key, xml);
    return record;
}
