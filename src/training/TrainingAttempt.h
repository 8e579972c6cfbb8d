#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/Move.h"
#include "training/TrainingLibrary.h"

class ChessMng;

// One puzzle being solved, by the rules alone: the opponent's move first, then the solver's
// moves checked against the solution, each right one answered by the solution's reply. A move
// that mates is right even where the solution has another.
class TrainingAttempt {
public:
    enum class Verdict { Right, Solved, Wrong };

    TrainingAttempt();
    ~TrainingAttempt();

    // False (logged) when the puzzle's moves do not fit its position.
    bool Begin(const TrainingPuzzle& puzzle);
    // Back to the solver's first move, the mistakes of the attempt kept.
    void Restart();

    // The move shown before the solver plays, and the position before it.
    const Move& OpponentMove() const { return line_.front(); }
    const std::string& StartFen() const { return startFen_; }
    // The position now, and the last move that led to it.
    std::string Fen() const;
    const Move& LastMove() const { return last_; }
    // The solution's moves played so far (the opponent's first counts), and the position after
    // `ply` of them.
    size_t Ply() const { return ply_; }
    const std::string& FenAt(size_t ply) const { return positions_[ply]; }
    bool SolverWhite() const { return solverWhite_; }
    bool Finished() const { return finished_; }

    // The legal moves of the piece on a square (0x88), for the targets the board shows.
    std::vector<Move> MovesFrom(int square) const;
    // The solver's move: right ones are played and answered (the answer is LastMove()).
    Verdict Try(const Move& move);
    // The position after a legal move from the current one, which stays as it is.
    std::string FenAfter(const Move& move) const;
    // The move the solution wants now; counts as a mistake.
    const Move& Hint();
    // A wrong move or a hint happened since Begin.
    bool Mistaken() const { return mistaken_; }

private:
    void PlayTo(size_t ply);

    std::unique_ptr<ChessMng> board_;
    std::string startFen_;
    std::vector<Move> line_;              // the puzzle's moves, legal in turn
    std::vector<std::string> positions_;  // before each of them, and after the last
    size_t ply_ = 0;                      // moves of the line played
    Move last_;
    bool solverWhite_ = true;
    bool finished_ = false;
    bool mistaken_ = false;
};
