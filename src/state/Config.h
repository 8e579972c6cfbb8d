#pragma once

#include <array>

// Fixed constants that go with the stored settings.
struct Config {
    static constexpr int Challenge1MoveCount = 10;
    static constexpr int Challenge2MoveCount = 10;
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1280;
    static constexpr int ThemeCount = 4;
    // The computer's levels: the own search's five, then the ones Stockfish plays.
    static constexpr int OwnLevelCount = 5;
    static constexpr int LevelCount = 10;
    // Seconds on each clock at the start, indexed by GameData::TimerSetting() - 1.
    static constexpr std::array<float, 5> TimerSet = {0, 300, 900, 1800, 3600};
    // Seconds added per move, indexed by GameData::AddTimeSetting() - 1.
    static constexpr std::array<float, 5> SecMoveSet = {0, 5, 15, 30, 60};
};
