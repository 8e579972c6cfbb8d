#include "state/StoredGame.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

namespace {

bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && out >= 0;
}

}  // namespace

std::string StoredGame::FormatCaptured(const CapturedCounts& counts) {
    std::string text;
    for (const auto& [letter, count] : counts) {
        if (!text.empty()) text += '-';
        text += letter;
        text += '|';
        text += std::to_string(count);
    }
    return text;
}

std::optional<CapturedCounts> StoredGame::ParseCaptured(const std::string& text) {
    CapturedCounts counts;
    if (text.empty()) return counts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find('-', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string part = text.substr(start, stop - start);
        int count = 0;
        if (part.size() < 3 || part[1] != '|' || !std::strchr("pnbrqkPNBRQK", part[0]) ||
            !ParseCount(part.substr(2), count))
            return std::nullopt;
        counts[part[0]] += count;
        start = stop + 1;
    }
    return counts;
}

std::optional<std::string> StoredGame::Problem(const GameData& data) {
    if (!data.CanRestore) return std::nullopt;
    if (!data.FenforRestore) return "it holds no position";
    if (data.CapturedPieceForRestore && !ParseCaptured(*data.CapturedPieceForRestore))
        return "the captured pieces \"" + *data.CapturedPieceForRestore + "\" do not parse";
    auto board = std::make_unique<ChessMng>();
    if (!board->LoadData(data)) return "its position or moves do not replay";
    return std::nullopt;
}

void StoredGame::DropIfUnusable(GameData& data) {
    const std::optional<std::string> problem = Problem(data);
    if (!problem) return;
    platform::PreferenceStore& store = platform::PreferenceStore::instance();
    KeepAside("GameData", store.getString("GameData"));
    platform::Log::error("The saved game cannot be resumed (" + *problem +
                         "); it is kept aside and a new game starts");
    data.CanRestore = false;
    data.MoveStackforRestore.reset();
    data.FenforRestore.reset();
    data.CapturedPieceForRestore.reset();
    data.HashDictRestore.reset();
    data.HashRestore = 0;
}

void StoredGame::KeepAside(const std::string& key, const std::string& text) {
    const std::filesystem::path store = platform::PreferenceStore::instance().file();
    if (store.empty() || text.empty()) return;  // nothing of it is on the disk to lose
    const std::filesystem::path aside =
        store.parent_path() / (key + ".unreadable-" + platform::utcStamp() + ".xml");
    std::string error;
    if (platform::writeFileAtomically(aside, text, &error))
        platform::Log::warning("The stored " + key + " text is kept as \"" + aside.string() + "\"");
    else
        platform::Log::error("The stored " + key + " text could not be kept aside: " + error);
}
