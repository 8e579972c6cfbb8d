#pragma once

#include <string>
#include <vector>

namespace puzzles {

// Every theme a training puzzle may carry, in the order a puzzle lists them.
const std::vector<std::string>& ThemeVocabulary();

// The themes of a solution by the rules of TRAINING.md: `fen` before the opponent's move,
// `moves` the opponent's move then solver / opponent moves, a solver move last. Empty when the
// moves do not play from the position.
std::vector<std::string> ThemesOf(const std::string& fen, const std::vector<std::string>& moves);

}  // namespace puzzles
