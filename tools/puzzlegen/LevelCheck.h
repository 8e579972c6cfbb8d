#pragma once

#include <string>
#include <vector>

#include "UciPipe.h"
#include "rules/ChessMng.h"

namespace puzzles {

// How many moves White gets for each level file: the map's files 0..59 grow from mate in 1 to
// mate in 3; the challenge list's 100..109 are mates in 1 and 200..209 mates in 2.
struct LevelPlan {
    static constexpr int kMapLevels = 60;
    // 0 for a file number the game has no level for.
    static int MovesFor(int fileNumber);
    // The fullmove number the game's move limit needs for that file.
    static int FullmoveFor(int fileNumber);
    static std::vector<int> FileNumbers();
};

// Exact mate search on the game's own rules engine.
class MateSolver {
public:
    explicit MateSolver(ChessMng& chess) : chess_(chess) {}
    // The side to move can force mate within `moves` of its own moves.
    bool ForcesMate(int moves);
    // After the mover's `move`, the opponent is mated within `moves` moves of the mover
    // (counting `move` itself).
    bool MatesAfter(const Move& move, int moves);
    // The first moves that force mate within `moves`.
    std::vector<Move> KeyMoves(int moves);

private:
    ChessMng& chess_;
};

// A level's position judged as a puzzle: an empty list means it passes.
struct LevelReport {
    std::vector<std::string> faults;
    std::string keyMove;  // coordinate text of the one key move
};

// Every rule a level file must meet. `stockfish` may be null: then only the game's own
// engine judges the mates.
LevelReport CheckLevel(int fileNumber, const std::string& text, uci_tools::UciPipe* stockfish);
// The position part of the same rules (White to move, real material, mate in exactly `moves`
// with one key move), for any fullmove number.
LevelReport CheckPuzzle(const std::string& fen, int moves, uci_tools::UciPipe* stockfish);

}  // namespace puzzles
