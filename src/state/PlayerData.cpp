#include "state/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "state/GameData.h"
#include "state/SerializerManager.h"

namespace {

std::unique_ptr<PlayerData>& instanceSlot() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

int sum(const std::array<int, 5>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

int parseDecimal(std::string_view text, std::string_view piece) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("Malformed challenge entry \"" + std::string(piece) + "\"");
    return value;
}

}  // namespace

PlayerData& PlayerData::Instance() {
    std::unique_ptr<PlayerData>& instance = instanceSlot();
    if (instance) return *instance;
    instance = SerializerManager::LoadStored<PlayerData>("PlayerData");
    if (instance) {
        instance->ChallengeData.clear();
        // A malformed entry stops the rebuilding; what was read before it stays.
        try {
            instance->LoadChallengeData();
        } catch (const std::exception& e) {
            platform::Log::error(e.what());
        }
    }
    if (!instance) {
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

void PlayerData::ResetData() {
    for (auto* counts : {&P1LvTotalGame, &P1LvGameWon, &P1LvGameDrawn, &P1LvWinStreak})
        counts->fill(0);
    Player2TotalGame = 0;
    ChallengeTotalGame = 0;
    if (RedrawStatistics) RedrawStatistics();
}

void PlayerData::Save() {
    SaveChallengeData();
    platform::PreferenceStore::instance().setString("PlayerData",
                                                    SerializerManager::Serialize(*this));
}

void PlayerData::LoadChallengeData() {
    if (!ChallengeForRestore || ChallengeForRestore->empty()) return;
    std::string_view text = *ChallengeForRestore;
    while (true) {
        size_t bar = text.find('|');
        std::string_view piece = text.substr(0, bar);
        size_t dash = piece.find('-');
        if (dash == std::string_view::npos || piece.find('-', dash + 1) != std::string_view::npos)
            throw std::invalid_argument("Malformed challenge entry \"" + std::string(piece) + "\"");
        int id = parseDecimal(piece.substr(0, dash), piece);
        int solved = parseDecimal(piece.substr(dash + 1), piece);
        if (!ChallengeData.Add(id, solved == 1))
            throw std::invalid_argument("Challenge " + std::to_string(id) + " is listed twice");
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
}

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
int PlayerData::Player1WinningStreak() const {
    return sum(P1LvWinStreak);
}

void PlayerData::UpdateStatistics(GameEndInfo info) {
    GameData& game = GameData::Instance();
    if (!game.IsOnePlayer || game.IsChallenge) return;
    int level = game.Difficulty();
    if (level < 1 || level > 5) {
        platform::Log::warning("Game result not counted: level " + std::to_string(level) +
                               " is not one of 1 to 5");
        return;
    }
    size_t index = static_cast<size_t>(level - 1);
    if (P1LvTotalGame[index] == 0) P1LvTotalGame[index] = 1;
    switch (info) {
        case GameEndInfo::Win:
            // The side to move is the mated side.
            if (game.CurPlayer() != game.PlayerColor()) ++P1LvGameWon[index];
            break;
        case GameEndInfo::Draw:
        case GameEndInfo::Stalemate:
            ++P1LvGameDrawn[index];
            break;
        case GameEndInfo::TimeOut:
        case GameEndInfo::Fail:
            break;
        default:
            throw std::out_of_range("info");
    }
}
