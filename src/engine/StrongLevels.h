#pragma once

#include <array>

// The levels above the game's own search, played by Stockfish. Levels 1 to 5 keep their stored
// numbers; these follow as 6 and up.
namespace engine {

inline constexpr int FirstStrongLevel = 6;
// Stockfish's UCI_Elo per level from FirstStrongLevel; 0 is its full strength.
inline constexpr std::array<int, 5> StrongElos = {1800, 2000, 2200, 2500, 0};
inline constexpr int LastLevel = FirstStrongLevel + static_cast<int>(StrongElos.size()) - 1;

constexpr bool IsStrongLevel(int level) {
    return level >= FirstStrongLevel && level <= LastLevel;
}
// The Elo limit of a strong level; 0 for full strength or a level that is not one of these.
constexpr int StrongElo(int level) {
    return IsStrongLevel(level) ? StrongElos[level - FirstStrongLevel] : 0;
}

}  // namespace engine
