#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/HistoryMove.h"
#include "state/DateTime.h"
#include "state/GameState.h"

// The settings and the state of the current (or saved) game that every screen reads. One record
// per process, read from the preference store under "GameData" at the first use and written back
// by Save(). The search worker reads the clocks and the settings behind the accessors while the
// main thread may write them, hence the atomics.
class GameData {
public:
    static GameData& Instance();
    // Forgets the record; the next Instance() reads the preference store again.
    static void ResetInstanceForTests();

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    int Theme = 1;
    bool SoundOn = true;
    bool MoveTips = false;
    int PvPTimerSetting = 1;
    int PvETimerSetting = 1;
    int PvEDifficultySetting = 3;
    bool PvEPlayerColorSetting = true;
    int PvPAddTimeSetting = 1;
    int PvEAddTimeSetting = 1;
    bool IsOnePlayer = false;
    std::atomic<float> Timer1{0};  // White's remaining seconds
    std::atomic<float> Timer2{0};  // Black's
    bool CanRestore = false;
    bool IsFlip = true;
    ::GameState GameState = ::GameState::GameStart;               // not stored
    std::optional<std::vector<HistoryMove>> MoveStackforRestore;  // newest first
    std::optional<std::string> FenforRestore;
    std::optional<std::string> CapturedPieceForRestore;
    bool CheckPromotion = true;
    int64_t HashRestore = 0;
    std::optional<std::string> HashDictRestore;
    std::atomic<bool> IsChallenge{false};
    int ChallengeID = 0;
    int ChallengeMovecount = 0;
    DateTime OpenDateTime = MinDateTime;  // when the day last changed

    // A puzzle is always played as White, at level 4, without clocks.
    int TimerSetting() const { return IsChallenge ? 1 : _timerSetting.load(); }
    void SetTimerSetting(int value) { _timerSetting = value; }
    int AddTimeSetting() const { return IsChallenge ? 1 : _addTimeSetting.load(); }
    void SetAddTimeSetting(int value) { _addTimeSetting = value; }
    int Difficulty() const { return IsChallenge ? 4 : _difficulty.load(); }
    void SetDifficulty(int value) { _difficulty = value; }
    bool PlayerColor() const { return IsChallenge ? true : _playerColor.load(); }
    void SetPlayerColor(bool value) { _playerColor = value; }

    // The rules engine's full-move number and side to move (true for White).
    int CurMove() const;
    bool CurPlayer() const;
    bool IsTheme3D() const { return Theme == 4; }
    bool IsPlayerRound() const { return CurPlayer() == PlayerColor(); }

    void Init();
    // Puts the XML text under "GameData"; writing the store to the disk is the caller's step.
    void Save() const;

private:
    std::atomic<int> _timerSetting{1};
    std::atomic<int> _addTimeSetting{1};
    std::atomic<int> _difficulty{3};
    std::atomic<bool> _playerColor{true};
};
