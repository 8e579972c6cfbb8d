#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UciPipe.h"

namespace puzzles {

// The effort every solver move of a training puzzle is verified at, and the margins its only
// move must keep (TRAINING.md gives the reasons).
struct VerifyEffort {
    static constexpr int kDepth = 18;
    static constexpr int64_t kNodeCap = 3000000;  // bounds the odd slow position only
    static constexpr int kWin = 200;              // centipawns that count as a win
    static constexpr int kMargin = 150;           // the best move's lead over the second best
    static constexpr int kMaxSolverMoves = 5;
    // One thread, and the hash cleared before each search, make every verdict repeatable.
    static const uci_tools::UciOptions& Engine();
};

// One scored line reduced to a number: mates far above any centipawn score, sooner ones higher.
int LineValue(const uci_tools::AnalysisLine& line);

// A training puzzle as the generator found it, before themes and rating.
struct MinedPuzzle {
    int game = 0;
    int ply = 0;  // of the opponent's move in the game
    int whiteElo = 0;
    int blackElo = 0;
    std::string fen;                 // before the opponent's move
    std::vector<std::string> moves;  // the opponent's move, then solver / opponent, solver last
    int mateIn = 0;                  // 0 when the puzzle wins material
    std::vector<int> depths;         // per solver move: the depth from which it stays the best
    std::vector<int> best;           // per solver move: its value
    std::vector<int> second;         // per solver move: the second best's value (or none)
    int gain = 0;                    // material won, in pawns, by the line and its sequel
};

// The outcome of verifying one candidate: a puzzle, or why not.
struct Verdict {
    bool ok = false;
    std::string reason;
    MinedPuzzle puzzle;
};

// The deep check: from `fen` (before `opponentMove`), every solver move must be the only one
// that keeps the win at VerifyEffort; the opponent answers with stockfish's best.
Verdict VerifyCandidate(const std::string& fen, const std::string& opponentMove,
                        uci_tools::UciPipe& stockfish);

// Plays game `game` of the seed with stockfish at two strengths and returns its puzzles.
std::vector<MinedPuzzle> MineGame(int game, uint32_t seed, uci_tools::UciPipe& stockfish,
                                  int* candidates);

// The raw record of one puzzle, one tab-separated line, and back.
std::string RawLine(const MinedPuzzle& puzzle);
bool ParseRawLine(const std::string& line, MinedPuzzle& puzzle);

struct MineOptions {
    std::string rawFile;  // appended to; games already in it are skipped
    uint32_t seed = 20270104;
    int threads = 6;
    int firstGame = 0;
    int lastGame = 1000;  // exclusive
};

// Mines the games of the range on `threads` stockfish processes.
void MineGames(const MineOptions& options);

}  // namespace puzzles
