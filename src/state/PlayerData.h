#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "state/ChallengeMap.h"
#include "state/Config.h"
#include "state/GameEndInfo.h"

// The player's long-lived record: games per level against the computer, two-player and puzzle
// games, and the solved puzzles. One record per process, read from the preference store under
// "PlayerData" at the first use and written back by Save().
class PlayerData {
public:
    static PlayerData& Instance();
    // Forgets the record; the next Instance() reads the preference store again.
    static void ResetInstanceForTests();
    // Redraws the statistics panel after ResetData; set by that panel while it exists.
    static inline std::function<void()> RedrawStatistics;
    static void SetStatisticsRedraw(std::function<void()> redraw) {
        RedrawStatistics = std::move(redraw);
    }

    bool isFirstGame = false;
    int launchCount = 0;
    ChallengeMap ChallengeData;  // not stored as such: it travels in ChallengeForRestore
    std::optional<std::string> ChallengeForRestore;
    std::array<int, Config::LevelCount> P1LvTotalGame{};  // index: level - 1
    std::array<int, Config::LevelCount> P1LvGameWon{};
    std::array<int, Config::LevelCount> P1LvGameDrawn{};
    std::array<int, Config::LevelCount> P1LvWinStreak{};
    int Player2TotalGame = 0;
    int ChallengeTotalGame = 0;
    std::optional<std::string> userID;
    bool IsRated = false;

    void Init();
    void ResetData();
    // Puts the XML text under "PlayerData"; writing the store to the disk is the caller's step.
    // A record that cannot be written leaves the stored one as it was.
    void Save();
    // Rebuilds ChallengeData from ChallengeForRestore. An entry that is malformed, repeated or
    // names no challenge level is skipped (one log line for all of them); the rest is kept.
    void LoadChallengeData();
    void SaveChallengeData();

    int GetChallengeFinished() const;
    int Player1TotalGame() const;
    int Player1GameWon() const;
    int Player1GameDrawn() const;
    int Player1WinningStreak() const;

    // Counts the end of a game against the computer (not a puzzle) at the current level.
    // Throws std::out_of_range for a result above Stalemate.
    void UpdateStatistics(GameEndInfo info);
    // A game against the computer lost without a mate (on time, given up, or left for another
    // game): it stays counted as a loss and ends the winning streak at its level.
    void CountLoss();

private:
    // The index of the current game's level when its result counts (counted as started).
    std::optional<size_t> CountedLevel();
};
