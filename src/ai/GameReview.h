#pragma once

// The review of a finished game: every position scored on a worker thread by Stockfish at a fixed
// depth (the same result on every machine, however many Stockfish processes share the positions),
// or by our own search at a fixed depth where no Stockfish is installed, and each move classed by
// what it lost.
//
//   GameReview review(positions, played);   // positions: FENs before each move and the final one
//   review.Start();
//   ... each frame: review.Done() positions are ready in review.Scores() ...
//   review.Stop();                           // or let the destructor do it: the screen closed
//
// Scores are in tenths of a pawn from White's side; a mate is MateScore (or its negation).

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "rules/Move.h"

namespace engine {
class UciPipe;
}

class ChessMng;
class ChessAIMng;

enum class MoveClass { Best, Good, Inaccuracy, Mistake, Blunder };

struct PositionScore {
    int white = 0;  // from White's side, clamped to +-MateScore
    Move best;      // the search's move; Empty where the game is over
    bool mate = false;
    int centipawns = 0;  // from White's side (the own search: white * 10)
    // Moves to mate from White's side (negative: Black mates); 0 without a mate, or, with
    // `mate` set, a position already mated.
    int mateIn = 0;
};

// Who scored a review.
enum class Reviewer { Stockfish, OwnSearch };

class GameReview {
public:
    // Deep enough for a piece left hanging and the reply that takes it, on top of the
    // quiescence of the strongest level; a 40-move game takes a few seconds on one core.
    static constexpr int Depth = 4;
    static constexpr int Level = 5;
    static constexpr int MateScore = 100;  // ten pawns: the graph's end and the cap of a loss

    // What a move may lose (tenths of a pawn) and keep its class, upward from Good.
    static constexpr std::array<int, 3> Thresholds = {5, 10, 25};

    // Stockfish's effort per position: one thread, a cleared 32 MB hash, this depth. Shallower
    // searches, or a node budget, miss the mates a deep one sees in lopsided endings, where
    // letting a mate in is what makes a move a blunder.
    static constexpr int StockfishDepth = 18;

    // Stockfish when it is installed, else the own search.
    static Reviewer DefaultReviewer();
    // Stockfish processes a review spreads its positions over: a core is left to the frames
    // where there are three or more, and four keep a long game well within half a minute.
    static int DefaultEngines();

    GameReview(std::vector<std::string> positions, std::vector<Move> played,
               Reviewer reviewer = DefaultReviewer());
    ~GameReview();
    GameReview(const GameReview&) = delete;
    GameReview& operator=(const GameReview&) = delete;

    // How many Stockfish processes score the positions from the next Start() on (1 or more).
    void SetEngines(int count);
    // Starts the worker from the first position not yet scored (none when all are).
    void Start();
    // Asks the worker to stop and waits for it; what was scored stays.
    void Stop();
    bool Running() const { return running_.load(std::memory_order_acquire); }
    // Review workers of the whole process not yet finished: what a closed screen leaves behind.
    static int Workers();
    // Positions scored so far, from the first; Scores()[i] for i < Done() may be read.
    int Done() const { return done_.load(std::memory_order_acquire); }
    int Count() const { return static_cast<int>(positions_.size()); }
    bool Complete() const { return Done() == Count(); }
    const std::vector<PositionScore>& Scores() const { return scores_; }
    // Stockfish, or the own search where it was missing or failed (the screen says so).
    Reviewer ReviewedBy() const { return reviewer_.load(std::memory_order_acquire); }

    // Scores one position on `search`'s board (synchronously).
    static PositionScore Analyse(ChessAIMng& search, ChessMng& board, const std::string& fen);
    // Scores one position with Stockfish at StockfishDepth (or the depth given instead);
    // `board` tells a game already over. Empty when the program died or `cancel` was set.
    static std::optional<PositionScore> Analyse(engine::UciPipe& stockfish, ChessMng& board,
                                                const std::string& fen,
                                                const std::atomic<bool>* cancel = nullptr,
                                                int depth = 0);
    // The class of move `ply` (0 = the first move) once both positions around it are scored.
    std::optional<MoveClass> ClassOf(int ply) const;
    // What the move lost for its mover, in tenths of a pawn, 0 or more.
    static int Loss(const PositionScore& before, const PositionScore& after, bool whiteMoved);
    static MoveClass Classify(int loss, bool playedBest);

    // The cache beside the game: "review <kind> <count> <fingerprint>", where the kind is the
    // own search's depth or "stockfish-depth<depth>", then one "<score> <best|-> <mate>" line per
    // position, with " <centipawns> <mateIn>" added for Stockfish. Loads only a complete cache of
    // this very game (its fingerprint), with its scores clamped to what a review gives; with
    // Stockfish at hand, only one of its own effort (older reviews are redone once); without it,
    // any Stockfish review, else the own search's.
    static constexpr std::string_view CacheTag = "review ";
    std::string CacheText() const;
    bool LoadCache(const std::string& text);
    // A hash of the start position and the moves played, in hex.
    std::string Fingerprint() const;

private:
    void Run();
    // Stockfish's scores from Done() on; false when it cannot run, so the own search goes on.
    bool RunStockfish();
    // One Stockfish process's share: the next position not yet taken, until none is left.
    void ScoreWithStockfish(const std::string& program, std::atomic<int>& next,
                            std::atomic<bool>& failed);

    std::vector<std::string> positions_;
    std::vector<Move> played_;
    std::vector<PositionScore> scores_;
    std::atomic<int> done_{0};
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::atomic<Reviewer> reviewer_;
    int engines_ = DefaultEngines();
    std::mutex scoring_;                 // guards scored_ and the advance of done_
    std::vector<unsigned char> scored_;  // by position: Stockfish has scored it (out of order)
    std::unique_ptr<ChessMng> board_;
    std::unique_ptr<ChessAIMng> search_;
    std::thread worker_;
};
