/*
 * Decides whether a saved game can be played on by replaying it on a separate board, and converts
 * captured-piece counts to and from text. DropIfUnusable drives the work: it asks Problem for a
 * verdict and for the captures counted during the replay, then compares those with the stored
 * text. A game that replays has its text corrected when the counts differ. One that does not is
 * first copied to a file by KeepAside, and then its restore fields are cleared in the record
 * passed in.
 */
#include "state/StoredGame.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Utf8.h"
#include "rules/ChessMng.h"
#include "state/ChessMngSave.h"
#include "state/GameData.h"

namespace {

// The whole text must be one number: from_chars stops at the first foreign character, so "2x"
// leaves stop short of end and fails, as do an empty text and a number too large for int. A minus
// sign does parse, hence the test of out, which may hold -1 after a failure.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && out >= 0;
}

// Letters the board keeps at zero after an undo count as absent.
bool SameCounts(const std::optional<CapturedCounts>& stored, const CapturedCounts& counted) {
    if (!stored) return false;
    // One call checks the letters of a alone, so it is run both ways. Stored p 2 against counted p
    // 2, N 1 passes the first way and fails the second, where N is 1 against an absent 0.
    const auto agree = [](const CapturedCounts& a, const CapturedCounts& b) {
        return std::all_of(a.begin(), a.end(), [&b](const CapturedCounts::Entry& entry) {
            const auto found = b.find(entry.first);
            return entry.second == (found == b.end() ? 0 : found->second);
        });
    };
    return agree(*stored, counted) && agree(counted, *stored);
}

}  // namespace

std::string StoredGame::FormatCaptured(const CapturedCounts& counts) {
    std::string text;
    for (const auto& [letter, count] : counts) {
        // The separator goes before each entry but the first, so empty counts give the empty text,
        // which ParseCaptured reads back as an empty list.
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
    // The bound includes text.size() so that a trailing '-' yields one more, empty part, which is
    // then refused: "p|2-" is not accepted as "p|2". Without one, start ends at size + 1 and the
    // loop stops.
    while (start <= text.size()) {
        size_t stop = text.find('-', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string part = text.substr(start, stop - start);
        int count = 0;
        // The length test comes first because the tests after it index the part.
        if (part.size() < 3 || part[1] != '|' || !std::strchr("pnbrqkPNBRQK", part[0]) ||
            !ParseCount(part.substr(2), count))
            return std::nullopt;
        // No side has more than 16 pieces to lose.
        int& total = counts[part[0]];
        // Subtracting keeps a huge count from overflowing the sum. A repeated letter adds up: in
        // "p|9-p|8" the second part finds total 9, and 8 > 7 refuses the text.
        if (count > 16 - total) return std::nullopt;
        total += count;
        start = stop + 1;
    }
    return counts;
}

std::optional<std::string> StoredGame::Problem(const GameData& data, CapturedCounts* captured) {
    if (!data.CanRestore) return std::nullopt;
    if (!data.FenforRestore) return "it holds no position";
    auto board = std::make_unique<ChessMng>();
    // The moves as the rules make them, not as stored: their captures are the true ones.
    CapturedCounts counted;
    const auto count = [&counted](const Move& move, const std::string&) {
        if (!move.CapturePiece) return;
        const auto letter = static_cast<unsigned char>(move.CapturePiece);
        // The piece taken is of the side not moving; upper case is White.
        ++counted[static_cast<char>(move.color ? std::tolower(letter) : std::toupper(letter))];
    };
    if (!ChessMngSave::LoadData(*board, data, count)) return "its position or moves do not replay";
    // Handed over after the whole replay has succeeded, so a caller does not see the counts of a
    // game that broke off midway.
    if (captured) *captured = std::move(counted);
    return std::nullopt;
}

void StoredGame::DropIfUnusable(GameData& data) {
    CapturedCounts captured;
    const std::optional<std::string> problem = Problem(data, &captured);
    platform::PreferenceStore& store = platform::PreferenceStore::instance();
    if (!problem) {
        // Problem also reports nothing when no game is saved; the flag tells that case from a good
        // game.
        if (!data.CanRestore) return;
        const std::string text = FormatCaptured(captured);
        // Counts are compared, not texts, so another order of letters or an entry of zero does not
        // cause a rewrite. Text that does not parse counts as different, and a missing one as an
        // empty list.
        if (!SameCounts(ParseCaptured(data.CapturedPieceForRestore.value_or("")), captured)) {
            platform::Log::warning(
                "The saved game's captured pieces \"" +
                platform::escapeInvalidUtf8(data.CapturedPieceForRestore.value_or("")) +
                "\" are not those of its moves; counted again as \"" + text + "\"");
            data.CapturedPieceForRestore = text;
        }
        return;
    }
    // The copy is made from the store's text, not from data, and before the fields below are
    // emptied.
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
    // A failed write is logged and not reported to the caller, which carries on as if the copy
    // existed.
    std::string error;
    if (platform::writeFileAtomically(aside, text, &error))
        platform::Log::warning("The stored " + key + " text is kept as \"" + aside.string() + "\"");
    else
        platform::Log::error("The stored " + key + " text could not be kept aside: " + error);
}
