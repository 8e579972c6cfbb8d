#pragma once

#include <string>
#include <vector>

#include "TrainingMiner.h"

namespace puzzles {

// One line of the shipped library: id, FEN before the opponent's move, the moves (opponent
// first, solver last), the starting rating and the themes.
struct TrainingPuzzle {
    std::string id;
    std::string fen;
    std::vector<std::string> moves;
    int rating = 0;
    std::vector<std::string> themes;
};

struct TrainingLibrary {
    std::vector<std::string> comments;  // the header lines, "#" included
    std::vector<TrainingPuzzle> puzzles;
};

// Reads the library text; false with the first fault (and its line number) in `fault`.
bool ParseLibrary(const std::string& text, TrainingLibrary& library, std::string& fault);
std::string LibraryText(const TrainingLibrary& library);

// What is wrong with one puzzle by the rules alone: its moves play from the position, the
// solver has 1 to 5 moves, ids run in order, the themes come from the vocabulary and are the
// ones the rules give. Empty when it is sound.
std::string PuzzleFault(const TrainingPuzzle& puzzle);

// The library with every puzzle's themes worked out again by the rules.
TrainingLibrary Retagged(const TrainingLibrary& library);

// How hard a mined puzzle is, as a score that only orders puzzles (TRAINING.md).
double Difficulty(const MinedPuzzle& puzzle, const std::vector<std::string>& themes);

// The library from the raw records: the games of the longest complete run from game 0, one
// puzzle per starting position, in game order, rated by rank of difficulty.
TrainingLibrary BuildLibrary(const std::vector<MinedPuzzle>& mined, int completeGames,
                             const std::vector<std::string>& comments);

}  // namespace puzzles
