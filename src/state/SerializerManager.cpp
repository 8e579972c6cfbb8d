/*
 * Turns the GameData and PlayerData records into XML text and back with pugixml. Each record has a
 * table of fields, and an entry knows its element name, how to write the member and how to read
 * it; serialize() and deserialize() are shared and only walk the table they are given. Failures
 * inside them are caught and logged, and come out as an empty string or null. LoadStored() in the
 * header ties the loading steps together: it fetches the text, deserializes it and has text that
 * gave no record kept aside.
 */
#include "state/SerializerManager.h"

#include <cstdint>
#include <exception>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "state/StoredGame.h"
#include "state/XmlRecord.h"

namespace {

using xmlrecord::Count;
using xmlrecord::FlatCounts;
using xmlrecord::Ranged;
using xmlrecord::ReadFields;
using xmlrecord::Value;
using xmlrecord::WriteFields;

// The strings are the element names in the stored text, here and in the tables below. A member may
// be renamed freely, but its string has to stay or games saved earlier no longer match it.
const XmlField<Move> kMoveFields[] = {
    Value<&Move::color>("color"),
    Value<&Move::from>("from"),
    Value<&Move::to>("to"),
    Value<&Move::moveType>("moveType"),
    Value<&Move::promotion>("promotion"),
    Value<&Move::CapturePiece>("CapturePiece"),
    Value<&Move::Piece>("Piece"),
};

const XmlField<HistoryMove> kHistoryMoveFields[] = {
    {"move",
     [](const HistoryMove& entry, pugi::xml_node parent, const char* name) {
         // A nested record: the move gets an element of its own and its fields become children of
         // that. The type is spelled out because the span parameter cannot be deduced from a plain
         // array.
         WriteFields<Move>(entry.move, parent.append_child(name), kMoveFields);
     },
     [](HistoryMove& entry, pugi::xml_node node, int) {
         ReadFields<Move>(entry.move, node, kMoveFields);
     }},
    {"kings",
     [](const HistoryMove& entry, pugi::xml_node parent, const char* name) {
         // The squares are written in array order with no index of their own, so their position
         // among the <int> children is what tells the reader which is which.
         pugi::xml_node kings = parent.append_child(name);
         for (int32_t square : entry.kings)
             xmlrecord::AppendText(kings, "int", xmltext::Format(square));
     },
     [](HistoryMove& entry, pugi::xml_node node, int) {
         // Surplus <int> children are ignored, so a damaged text cannot write past the array; with
         // too few, the remaining squares keep the values they had.
         size_t index = 0;
         for (pugi::xml_node square : node.children("int"))
             if (index < entry.kings.size())
                 xmltext::Parse(xmlrecord::TextOf(square), "int", entry.kings[index++]);
     }},
    Value<&HistoryMove::turn>("turn"),
    Value<&HistoryMove::wKingsideCastle>("wKingsideCastle"),
    Value<&HistoryMove::wQueensideCastle>("wQueensideCastle"),
    Value<&HistoryMove::bKingsideCastle>("bKingsideCastle"),
    Value<&HistoryMove::bQueensideCastle>("bQueensideCastle"),
    Value<&HistoryMove::EnPassant>("EnPassant"),
    Value<&HistoryMove::HalfRound>("HalfRound"),
    Value<&HistoryMove::Round>("Round"),
};

// The highest choice follows the size of its table. Five entries allow 1 to 5, which become
// indexes 0 to 4 when a setting is looked up as setting - 1; a 0 or 6 let in here would reach
// outside the array.
constexpr int kTimerSettings = static_cast<int>(Config::TimerSet.size());
constexpr int kAddTimeSettings = static_cast<int>(Config::SecMoveSet.size());
constexpr int kLevels = Config::LevelCount;

// A setting stored through its accessor pair, so a puzzle's fixed values are what is written.
#define GAME_DATA_PROPERTY(NAME, TYPE, MIN, MAX)                                      \
    XmlField<GameData> {                                                              \
#NAME,                                                                              \
            [](const GameData& record, pugi::xml_node parent, const char* name) {           \
                xmlrecord::AppendText(parent, name, xmltext::Format(record.NAME()));        \
            },                                                                              \
            [](GameData& record, pugi::xml_node node, int) {                                \
                TYPE value{};                                                               \
                xmltext::Parse(xmlrecord::TextOf(node), node.name(), value);                \
                if (xmlrecord::InRange<TYPE>(value, MIN, MAX, node.name()))                 \
                    record.Set##NAME(value);                                                \
            } \
    }

// GameState has no entry, so a record read back starts at GameStart. The last four entries use the
// accessors because their members are private, and the setter runs only for a value that passes
// the range check: a stored Difficulty of 11 leaves the new record at 3.
const XmlField<GameData> kGameDataFields[] = {
    Ranged<&GameData::Theme, 1, Config::ThemeCount>("Theme"),
    Value<&GameData::SoundOn>("SoundOn"),
    Value<&GameData::MoveTips>("MoveTips"),
    Ranged<&GameData::PvPTimerSetting, 1, kTimerSettings>("PvPTimerSetting"),
    Ranged<&GameData::PvETimerSetting, 1, kTimerSettings>("PvETimerSetting"),
    Ranged<&GameData::PvEDifficultySetting, 1, kLevels>("PvEDifficultySetting"),
    Value<&GameData::PvEPlayerColorSetting>("PvEPlayerColorSetting"),
    Ranged<&GameData::PvPAddTimeSetting, 1, kAddTimeSettings>("PvPAddTimeSetting"),
    Ranged<&GameData::PvEAddTimeSetting, 1, kAddTimeSettings>("PvEAddTimeSetting"),
    Value<&GameData::IsOnePlayer>("IsOnePlayer"),
    Value<&GameData::Timer1>("Timer1"),
    Value<&GameData::Timer2>("Timer2"),
    Value<&GameData::CanRestore>("CanRestore"),
    Value<&GameData::IsFlip>("IsFlip"),
    // Written flat, one element per entry; no element at all for a null or empty list.
    {"MoveStackforRestore",
     [](const GameData& record, pugi::xml_node parent, const char* name) {
         // A null list and an empty one leave the same text, so an empty list comes back as null.
         if (!record.MoveStackforRestore) return;
         for (const HistoryMove& entry : *record.MoveStackforRestore)
             WriteFields<HistoryMove>(entry, parent.append_child(name), kHistoryMoveFields);
     },
     [](GameData& record, pugi::xml_node node, int occurrence) {
         // The first element creates the list and each later one appends to it, which keeps the
         // stored order, newest first. Creating it again for a later element would throw away the
         // moves already read.
         if (occurrence == 0) record.MoveStackforRestore.emplace();
         ReadFields<HistoryMove>(record.MoveStackforRestore->emplace_back(), node,
                                 kHistoryMoveFields);
     }},
    Value<&GameData::FenforRestore>("FenforRestore"),
    Value<&GameData::CapturedPieceForRestore>("CapturedPieceForRestore"),
    Value<&GameData::CheckPromotion>("CheckPromotion"),
    Value<&GameData::HashRestore>("HashRestore"),
    Value<&GameData::HashDictRestore>("HashDictRestore"),
    Value<&GameData::IsChallenge>("IsChallenge"),
    Ranged<&GameData::ChallengeID, 0, INT32_MAX>("ChallengeID"),
    Ranged<&GameData::ChallengeMovecount, 0, INT32_MAX>("ChallengeMovecount"),
    Value<&GameData::OpenDateTime>("OpenDateTime"),
    GAME_DATA_PROPERTY(TimerSetting, int, 1, kTimerSettings),
    GAME_DATA_PROPERTY(AddTimeSetting, int, 1, kAddTimeSettings),
    GAME_DATA_PROPERTY(Difficulty, int, 1, kLevels),
    GAME_DATA_PROPERTY(PlayerColor, bool, false, true),
};

#undef GAME_DATA_PROPERTY

// ChallengeData has no entry. Its contents travel as the ChallengeForRestore text, which has to be
// brought up to date before serializing and unpacked after loading.
const XmlField<PlayerData> kPlayerDataFields[] = {
    Value<&PlayerData::isFirstGame>("isFirstGame"),
    Count<&PlayerData::launchCount>("launchCount"),
    Value<&PlayerData::ChallengeForRestore>("ChallengeForRestore"),
    FlatCounts<&PlayerData::P1LvTotalGame>("P1LvTotalGame"),
    FlatCounts<&PlayerData::P1LvGameWon>("P1LvGameWon"),
    FlatCounts<&PlayerData::P1LvGameDrawn>("P1LvGameDrawn"),
    FlatCounts<&PlayerData::P1LvWinStreak>("P1LvWinStreak"),
    Count<&PlayerData::Player2TotalGame>("Player2TotalGame"),
    Count<&PlayerData::ChallengeTotalGame>("ChallengeTotalGame"),
    Value<&PlayerData::userID>("userID"),
    Value<&PlayerData::IsRated>("IsRated"),
};

// Builds the whole document in memory before any text is made, so an exception from a field gives
// the empty string and not half a record. PlayerData::Save() relies on that to tell a failure from
// a usable text.
template <class Record>
std::string serialize(const Record& record, const char* rootName,
                      std::span<const XmlField<Record>> fields) {
    try {
        pugi::xml_document document;
        // Appended first so that it stands before the root; save() adds a declaration of its own
        // only when the document has none.
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        WriteFields(record, document.append_child(rootName), fields);
        std::ostringstream text;
        document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
        std::string xml = std::move(text).str();
        // pugixml ends the last element with a line break; the stored text ends at the closing tag
        // of the root.
        if (!xml.empty() && xml.back() == '\n') xml.pop_back();
        return xml;
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Serialize ") + rootName + " found error " + e.what());
        return "";
    }
}

template <class Record>
std::unique_ptr<Record> deserialize(std::string_view xml, const char* rootName,
                                    std::span<const XmlField<Record>> fields) {
    try {
        pugi::xml_document document;
        // Line ends inside texts are kept as written; a text of only blanks is kept too.
        const unsigned flags =
            (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
        // load_buffer() parses a copy, so the caller's text is unchanged and can still be kept
        // aside if reading fails.
        pugi::xml_parse_result result =
            document.load_buffer(xml.data(), xml.size(), flags, pugi::encoding_utf8);
        // pugixml reports a syntax error in its result and does not throw; throwing here sends it
        // through the same log line and null return as a bad field.
        if (!result)
            throw XmlValueError(std::string(result.description()) + " at offset " +
                                std::to_string(result.offset));
        pugi::xml_node root = document.document_element();
        if (!root) throw XmlValueError("the text holds no element");
        // Well-formed XML of another kind is refused here, such as a <PlayerData> text stored
        // under the key of GameData.
        if (std::string_view(root.name()) != rootName)
            throw XmlValueError("<" + std::string(root.name()) +
                                "> was not expected, the root is <" + rootName + ">");
        // The fields go into a new record that is handed out only when all have been read; an
        // exception halfway destroys it, so no caller sees a partly filled one.
        auto record = std::make_unique<Record>();
        ReadFields(*record, root, fields);
        return record;
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Deserialize  found error ") + e.what());
        return nullptr;
    }
}

}  // namespace

std::string SerializerManager::Serialize(const GameData& record) {
    return serialize<GameData>(record, "GameData", kGameDataFields);
}

std::string SerializerManager::Serialize(const PlayerData& record) {
    return serialize<PlayerData>(record, "PlayerData", kPlayerDataFields);
}

// Deserialize() has no general definition. Another record type needs a specialization like this
// one, declared in the header ahead of LoadStored().
template <>
std::unique_ptr<GameData> SerializerManager::Deserialize<GameData>(std::string_view xml) {
    return deserialize<GameData>(xml, "GameData", kGameDataFields);
}

template <>
std::unique_ptr<PlayerData> SerializerManager::Deserialize<PlayerData>(std::string_view xml) {
    return deserialize<PlayerData>(xml, "PlayerData", kPlayerDataFields);
}

// An empty text counts as no record: LoadStored() then returns null and keeps nothing aside.
std::string SerializerManager::LoadStoredText(const std::string& key) {
    return platform::PreferenceStore::instance().getString(key);
}

// deserialize() logs its own failures, so this serves only an exception that gets out of
// Deserialize().
void SerializerManager::LogLoadError(const std::exception& error) {
    platform::Log::error(error.what());
}

void SerializerManager::KeepUnreadable(const std::string& key, const std::string& xml) {
    StoredGame::KeepAside(key, xml);
}
