/*
 * Keeps the player's statistics and solved puzzles in one process-wide record and moves them to
 * and from the preference store. Instance() loads the record at the first use and unpacks the
 * puzzle text into ChallengeData; Save() packs the map into text again before it serializes.
 * Results come in through UpdateStatistics() and CountLoss(), which both ask CountedLevel() for
 * the slot of the per-level arrays to change. That answer is taken from GameData, so they must run
 * while GameData still describes the game that ended.
 */
#include "state/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Utf8.h"
#include "state/GameData.h"
#include "state/SerializerManager.h"

namespace {

std::unique_ptr<PlayerData>& instanceSlot() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

int sum(const std::array<int, Config::LevelCount>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

std::optional<int> parseDecimal(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12x"
    // is refused instead of read as 12. A number too large for int is refused through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Level files are numbered in blocks: the map's from 0, the challenge list's mates in one from
// 100 and in two from 200. Anything else names no level, and a long list of such stays out.
bool isLevelId(int id) {
    return id >= 0 && id < 300;
}

// "<id>-<n>", solved when n is 1; nullopt for anything else.
std::optional<std::pair<int, bool>> parseEntry(std::string_view piece) {
    const size_t dash = piece.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::optional<int> id = parseDecimal(piece.substr(0, dash));
    const std::optional<int> solved = parseDecimal(piece.substr(dash + 1));
    if (!id || !solved) return std::nullopt;
    // Any whole number but 1 reads as unsolved, so "12-2" gives {12, false}.
    return std::pair{*id, *solved == 1};
}

}  // namespace

PlayerData& PlayerData::Instance() {
    std::unique_ptr<PlayerData>& instance = instanceSlot();
    if (instance) return *instance;
    instance = SerializerManager::LoadStored<PlayerData>("PlayerData");
    if (instance) {
        // The loader only adds entries, so the map has to be empty before it runs.
        instance->ChallengeData.clear();
        instance->LoadChallengeData();
    }
    if (!instance) {
        // The slot is filled before Init() runs, because Init() ends by calling RedrawStatistics:
        // a callback that asks for Instance() gets this record and does not start a second one.
        instance = std::make_unique<PlayerData>();
        instance->Init();
    }
    return *instance;
}

void PlayerData::ResetInstanceForTests() {
    instanceSlot().reset();
}

void PlayerData::Init() {
    userID = "";
    launchCount = 0;
    isFirstGame = true;
    ChallengeData.clear();
    ResetData();
}

// Clears the game counts only; the solved puzzles, userID and launchCount stay. The redraw comes
// last so that it finds the zeros.
void PlayerData::ResetData() {
    for (auto* counts : {&P1LvTotalGame, &P1LvGameWon, &P1LvGameDrawn, &P1LvWinStreak})
        counts->fill(0);
    Player2TotalGame = 0;
    ChallengeTotalGame = 0;
    if (RedrawStatistics) RedrawStatistics();
}

void PlayerData::Save() {
    // The serializer writes ChallengeForRestore and not the map, so puzzles solved since the last
    // save would be lost without this step.
    SaveChallengeData();
    const std::string xml = SerializerManager::Serialize(*this);
    // The stored record stays as it was rather than being replaced by nothing.
    if (xml.empty()) {
        platform::Log::error("PlayerData is not stored this time; the stored record is kept");
        return;
    }
    platform::PreferenceStore::instance().setString("PlayerData", xml);
}

void PlayerData::LoadChallengeData() {
    // Without this return, an empty text would be taken as one malformed entry and logged.
    if (!ChallengeForRestore || ChallengeForRestore->empty()) return;
    std::string_view text = *ChallengeForRestore;
    std::unordered_set<int> seen;
    size_t skipped = 0;
    std::string firstSkipped;
    while (true) {
        const size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        const std::optional<std::pair<int, bool>> entry = parseEntry(piece);
        // The first entry for an id wins. "12-1|105-0|12-0" gives 12 solved and 105 unsolved, and
        // the last piece is skipped because insert() finds 12 already there.
        if (entry && isLevelId(entry->first) && seen.insert(entry->first).second) {
            ChallengeData.AddNew(entry->first, entry->second);
        } else if (skipped++ == 0) {
            firstSkipped = piece;
        }
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    if (skipped > 0)
        platform::Log::warning("Skipped " + std::to_string(skipped) +
                               " stored puzzle entries that are malformed, repeated or of no "
                               "level, the first \"" +
                               platform::escapeInvalidUtf8(firstSkipped) + "\"");
}

// A map with 12 solved and 105 unsolved becomes "12-1|105-0", in the map's own order; an empty map
// becomes an empty text.
void PlayerData::SaveChallengeData() {
    std::string text;
    for (const auto& [id, solved] : ChallengeData) {
        if (!text.empty()) text += '|';
        text += std::to_string(id) + (solved ? "-1" : "-0");
    }
    ChallengeForRestore = text;
}

int PlayerData::GetChallengeFinished() const {
    return static_cast<int>(std::count_if(ChallengeData.begin(), ChallengeData.end(),
                                          [](const auto& entry) { return entry.second; }));
}

int PlayerData::Player1TotalGame() const {
    return sum(P1LvTotalGame);
}
int PlayerData::Player1GameWon() const {
    return sum(P1LvGameWon);
}
int PlayerData::Player1GameDrawn() const {
    return sum(P1LvGameDrawn);
}
// Adds up the running streaks of the levels: 3 at level 1 and 2 at level 4 give 5.
int PlayerData::Player1WinningStreak() const {
    return sum(P1LvWinStreak);
}

std::optional<size_t> PlayerData::CountedLevel() {
    GameData& game = GameData::Instance();
    if (!game.IsOnePlayer || game.IsChallenge) return std::nullopt;
    int level = game.Difficulty();
    if (level < 1 || level > Config::LevelCount) {
        platform::Log::warning("Game result not counted: level " + std::to_string(level) +
                               " is not one of 1 to " + std::to_string(Config::LevelCount));
        return std::nullopt;
    }
    size_t index = static_cast<size_t>(level - 1);
    // A result never stands against zero games: a total of 0 becomes 1, and a higher total is left
    // alone.
    if (P1LvTotalGame[index] == 0) P1LvTotalGame[index] = 1;
    return index;
}

void PlayerData::UpdateStatistics(GameEndInfo info) {
    const std::optional<size_t> index = CountedLevel();
    if (!index) return;
    switch (info) {
        case GameEndInfo::Win:
            // The side to move is the mated side.
            if (GameData::Instance().CurPlayer() != GameData::Instance().PlayerColor()) {
                ++P1LvGameWon[*index];
                ++P1LvWinStreak[*index];
            } else {
                // A loss has no counter of its own; it shows only as a game in the total that is
                // neither won nor drawn.
                P1LvWinStreak[*index] = 0;
            }
            break;
        case GameEndInfo::Draw:
        case GameEndInfo::Stalemate:
            ++P1LvGameDrawn[*index];
            P1LvWinStreak[*index] = 0;
            break;
        case GameEndInfo::TimeOut:
        case GameEndInfo::Fail:
            break;
        // Reached only for a counted game; a puzzle or a two-player game has returned above,
        // whatever the result.
        default:
            throw std::out_of_range("info");
    }
}

void PlayerData::CountLoss() {
    if (const std::optional<size_t> index = CountedLevel()) P1LvWinStreak[*index] = 0;
}
