/*
 * Scores the positions of a game on a background thread, with Stockfish or the program's own
 * search, and grades each played move by how much the score drops for the side that made it. Start
 * launches Run, which shares the positions among several Stockfish processes and falls back on the
 * own search if they fail. Scores are kept from White's point of view, and done_ counts how many
 * are ready from the first position on, so readers must stay below it. CacheText and LoadCache
 * carry the scores from one session to another as text.
 */
#include "ai/GameReview.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "ai/ChessAIMng.h"
#include "engine/UciPipe.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/Helper.h"

namespace {

constexpr int SearchMateBound = 9000;

// Counts the running reviews of all GameReview objects, not the Stockfish helpers within one.
// Start adds to it before the thread exists, and Run subtracts as its last step.
std::atomic<int> workers{0};

std::string SquareText(int32_t index) {
    return Helper::GetAlge(index);
}

// "e2e4", "e7e8q"; "-" for no move.
std::string MoveText(const Move& move) {
    if (move == Move::Empty) return "-";
    std::string text = SquareText(move.from) + SquareText(move.to);
    if (move.promotion != 0) text += move.promotion;
    return text;
}

// Reads the two characters from position at as a square, in the board's numbering of 16 per rank:
// "e4" gives 3 * 16 + 4 = 52. Text that is too short or off the board gives no value.
std::optional<int32_t> SquareOf(const std::string& text, size_t at) {
    if (text.size() < at + 2) return std::nullopt;
    const int file = text[at] - 'a', rank = text[at + 1] - '1';
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return std::nullopt;
    return rank * 16 + file;
}

// "-" is a valid reading and gives Move::Empty, while malformed text gives no value; LoadCache
// rejects the cache only for the latter. "e7e8q" gives from 100, to 116 and promotion 'q'.
std::optional<Move> ParseMove(const std::string& text) {
    if (text == "-") return Move::Empty;
    const std::optional<int32_t> from = SquareOf(text, 0), to = SquareOf(text, 2);
    if (!from || !to || text.size() > 5) return std::nullopt;
    Move move;
    move.from = *from;
    move.to = *to;
    if (text.size() == 5) move.promotion = text[4];
    return move;
}

}  // namespace

Reviewer GameReview::DefaultReviewer() {
    return engine::UciPipe::FindStockfish().empty() ? Reviewer::OwnSearch : Reviewer::Stockfish;
}

int GameReview::DefaultEngines() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __EMSCRIPTEN__
    // Each worker is a wasm engine and a hash of its own: a phone's memory allows two.
    return std::clamp(cores / 2, 1, 2);
#else
    // One core is left free where possible: 8 cores give 4 engines, 4 give 3, and 2 still give 2.
    // An unknown count, reported as 0, gives 1.
    return std::clamp(cores - 1, std::clamp(cores, 1, 2), 4);
#endif
}

void GameReview::SetEngines(int count) {
    engines_ = std::max(1, count);
}

GameReview::GameReview(std::vector<std::string> positions, std::vector<Move> played,
                       Reviewer reviewer)
    : positions_(std::move(positions)),
      played_(std::move(played)),
      scores_(positions_.size()),
      reviewer_(reviewer),
      board_(std::make_unique<ChessMng>()) {
    // The search plays on this very board, so the board must exist first, and Analyse loads a
    // position into it before it calls Think.
    search_ = std::make_unique<ChessAIMng>(*board_);
    search_->SetLimits({.level = Level});
}

GameReview::~GameReview() {
    Stop();
}

// Begins at the first unscored position, so a stopped review can be resumed. A finished thread
// must still be joined, since assigning to a joinable std::thread ends the program. Both stop
// flags are cleared and running_ is set before the new thread starts.
void GameReview::Start() {
    if (Running() || Complete()) return;
    if (worker_.joinable()) worker_.join();
    stop_ = false;
    search_->ForceQuit = false;
    running_.store(true, std::memory_order_release);
    workers.fetch_add(1, std::memory_order_acq_rel);
    worker_ = std::thread(&GameReview::Run, this);
}

// stop_ ends the loops and the Stockfish analysis, ForceQuit the own search in the middle of a
// position. Once the join returns, no worker touches the scores, and those already counted remain.
void GameReview::Stop() {
    stop_ = true;
    search_->ForceQuit = true;
    if (worker_.joinable()) worker_.join();
}

void GameReview::Run() {
    if (ReviewedBy() == Reviewer::Stockfish && !RunStockfish() && !stop_) {
        platform::Log::warning("GameReview: Stockfish did not run; our own search reviews");
        // The positions Stockfish scored stay (the screen reads them already); the rest are
        // the own search's, and the review says it is the own search's.
        reviewer_.store(Reviewer::OwnSearch, std::memory_order_release);
    }
    // After a full Stockfish run Done() equals Count() and this loop does nothing. After a failure
    // it starts at the first gap, so scores that Stockfish left beyond the gap are replaced.
    for (int i = Done(); i < Count() && !stop_; ++i) {
        const PositionScore score = Analyse(*search_, *board_, positions_[i]);
        if (stop_) break;  // cut short: not a score
        scores_[i] = score;
        // The score is written before the count that makes it visible.
        done_.store(i + 1, std::memory_order_release);
    }
    running_.store(false, std::memory_order_release);
    workers.fetch_sub(1, std::memory_order_acq_rel);
}

// Returns false only if a worker failed; a stop also returns true, with positions left unscored.
// The program text and both atomics are locals that the helpers use by reference, so all helpers
// must be joined before returning.
bool GameReview::RunStockfish() {
    const std::string program = engine::UciPipe::FindStockfish();
    std::atomic<int> next{Done()};
    std::atomic<bool> failed{false};
    scored_.assign(positions_.size(), 0);
    // Each position is scored on its own (a cleared hash), so how many processes share them
    // changes when a score arrives, never what it is.
    std::vector<std::thread> helpers;
    // This thread works too, so k starts at 1: with 4 engines and 2 positions left, one helper is
    // added.
    for (int k = 1; k < std::min(engines_, Count() - Done()); ++k)
        helpers.emplace_back(&GameReview::ScoreWithStockfish, this, std::cref(program),
                             std::ref(next), std::ref(failed));
    ScoreWithStockfish(program, next, failed);
    for (std::thread& helper : helpers) helper.join();
    return !failed;
}

// Each worker has its own engine process and board. next++ hands every index to one worker only,
// and the first failure makes the others stop after their current position.
void GameReview::ScoreWithStockfish(const std::string& program, std::atomic<int>& next,
                                    std::atomic<bool>& failed) {
    engine::UciPipe stockfish(program, engine::RepeatableStockfish);
    const auto board = std::make_unique<ChessMng>();
    for (int i; !stop_ && !failed && (i = next++) < Count();) {
        const std::optional<PositionScore> score =
            Analyse(stockfish, *board, positions_[i], &stop_);
        if (stop_) return;
        if (!score) {
            failed = true;
            return;
        }
        // Done() only counts the positions scored from the first on without a gap.
        const std::lock_guard lock(scoring_);
        scores_[i] = *score;
        scored_[i] = 1;
        // If position 6 is finished before 5, done stays at 5; when 5 arrives, it moves on to 7.
        int done = Done();
        while (done < Count() && scored_[done]) ++done;
        done_.store(done, std::memory_order_release);
    }
}

// No value means that the engine failed or gave no line, which ends the Stockfish review. A
// position that does not load is instead returned as an even score, so that one bad FEN does not
// end it. A depth of 0 or less selects StockfishDepth.
std::optional<PositionScore> GameReview::Analyse(engine::UciPipe& stockfish, ChessMng& board,
                                                 const std::string& fen,
                                                 const std::atomic<bool>* cancel, int depth) {
    if (!stockfish.ok()) return std::nullopt;
    PositionScore result;
    if (!board.GameStart(fen)) {
        platform::Log::warning("GameReview: position \"" + fen + "\" does not load; scored even");
        return result;
    }
    // The engine scores for the side to move; multiplying by side turns that into White's view.
    const int side = board.Turn ? 1 : -1;
    if (board.GetMove(true, -1).empty()) {
        // Over on the board: mated, or stalemated (even).
        if (board.CheckKingAttacked(board.Turn)) {
            result.mate = true;
            result.white = -side * MateScore;
            result.centipawns = result.white * 10;
        }
        return result;
    }
    // A cleared hash for each position: its score does not hang on the ones before it.
    stockfish.NewGame();
    const std::vector<engine::AnalysisLine> lines =
        stockfish.Analyse(fen, 1, depth > 0 ? depth : StockfishDepth, 0, cancel);
    if (lines.empty()) return std::nullopt;
    const engine::AnalysisLine& line = lines.front();
    if (const std::optional<Move> best = ParseMove(line.move)) result.best = *best;
    if (line.mate) {
        result.mate = true;
        // With Black to move and mate at -3, mateIn becomes 3 and white becomes MateScore: White
        // mates.
        result.mateIn = side * *line.mate;
        result.white = (*line.mate > 0 ? side : -side) * MateScore;
        result.centipawns = result.white * 10;
    } else {
        // With Black to move, 37 becomes -37, and (-37 - 5) / 10 gives -4 tenths. The 5 takes the
        // sign of the score because integer division truncates toward zero.
        result.centipawns = side * line.centipawns;
        // Tenths of a pawn, rounded to the nearest, for the classes and the graph.
        const int tenths = (result.centipawns + (result.centipawns >= 0 ? 5 : -5)) / 10;
        result.white = std::clamp(tenths, -MateScore, MateScore);
    }
    return result;
}

int GameReview::Workers() {
    return workers.load(std::memory_order_acquire);
}

// Think reports each completed iteration through OnIterationDone, so score ends as that of the
// deepest one completed. If the search was stopped, the result is incomplete and the caller must
// discard it, as Run does.
PositionScore GameReview::Analyse(ChessAIMng& search, ChessMng& board, const std::string& fen) {
    PositionScore result;
    if (!board.GameStart(fen)) {
        platform::Log::warning("GameReview: position \"" + fen + "\" does not load; scored even");
        return result;
    }
    int score = 0;
    search.OnIterationDone = [&score](int, int value) { score = value; };
    search.ResetData();
    search.Think(Depth);
    // The callback refers to the local score, so it must not outlive this call.
    search.OnIterationDone = nullptr;
    // A mated or stalemated side has no move: the root search returns at once.
    result.best = search.resultMove;
    result.mate = score > SearchMateBound || score < -SearchMateBound;
    const int clamped = std::clamp(score, -MateScore, MateScore);
    result.white = board.Turn ? clamped : -clamped;
    // A mate counts as the full MateScore whatever its distance: with Black to move and score
    // -9990, both sides of the comparison are false, so White is the one mating.
    if (result.mate) result.white = (score > 0) == board.Turn ? MateScore : -MateScore;
    result.centipawns = result.white * 10;
    return result;
}

// In tenths of a pawn, never negative. If Black moves and the score goes from 5 to 12, the loss is
// -1 * (5 - 12) = 7.
int GameReview::Loss(const PositionScore& before, const PositionScore& after, bool whiteMoved) {
    const int side = whiteMoved ? 1 : -1;
    return std::max(0, side * (before.white - after.white));
}

// Each threshold is the first loss of the next worse class, so a loss equal to Thresholds[0] is
// already an Inaccuracy. The reviewer's own move is Best even if the two scores differ.
MoveClass GameReview::Classify(int loss, bool playedBest) {
    if (playedBest || loss <= 0) return MoveClass::Best;
    if (loss < Thresholds[0]) return MoveClass::Good;
    if (loss < Thresholds[1]) return MoveClass::Inaccuracy;
    if (loss < Thresholds[2]) return MoveClass::Mistake;
    return MoveClass::Blunder;
}

// A move needs the scores before and after it: ply 10 has no class until Done() is at least 12.
std::optional<MoveClass> GameReview::ClassOf(int ply) const {
    if (ply < 0 || ply + 1 >= Count() || ply + 1 >= Done() ||
        ply >= static_cast<int>(played_.size()))
        return std::nullopt;
    const Move& move = played_[ply];
    return Classify(Loss(scores_[ply], scores_[ply + 1], move.color), move == scores_[ply].best);
}

namespace {

constexpr std::string_view StockfishKind = "stockfish-";

// The effort is part of the kind, so a change of depth makes older caches recognisable.
std::string HeaderOf(Reviewer reviewer) {
    return reviewer == Reviewer::Stockfish
               ? std::string(StockfishKind) + "depth" + std::to_string(GameReview::StockfishDepth)
               : std::to_string(GameReview::Depth);
}

}  // namespace

// Covers the starting position and the played moves, not the scores. The ';' after each text keeps
// "ab", "c" apart from "a", "bc".
std::string GameReview::Fingerprint() const {
    // FNV-1a: the same in every build, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const std::string& text) {
        for (unsigned char c : text + ';') hash = (hash ^ c) * 1099511628211ull;
    };
    add(positions_.empty() ? "" : positions_.front());
    for (const Move& move : played_) add(MoveText(move));
    // Sixteen hex digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// One header line, then a row for each finished position. The header names the full Count(), so
// LoadCache refuses the text of an unfinished review when its rows run out.
std::string GameReview::CacheText() const {
    std::ostringstream out;
    const Reviewer reviewer = ReviewedBy();
    out << CacheTag << HeaderOf(reviewer) << ' ' << Count() << ' ' << Fingerprint() << '\n';
    for (int i = 0; i < Done(); ++i) {
        const PositionScore& s = scores_[i];
        out << s.white << ' ' << MoveText(s.best) << ' ' << s.mate;
        if (reviewer == Reviewer::Stockfish) out << ' ' << s.centipawns << ' ' << s.mateIn;
        out << '\n';
    }
    return out.str();
}

bool GameReview::LoadCache(const std::string& text) {
    // A running worker writes the same scores.
    if (Running()) return false;
    std::istringstream in(text);
    std::string word, kind, fingerprint;
    int count = 0;
    // Reading a word drops the space that CacheTag ends with, so it is added back for the
    // comparison.
    if (!(in >> word >> kind >> count >> fingerprint) || word + ' ' != CacheTag ||
        count != Count()) {
        platform::Log::warning("GameReview: the kept review is of another kind; reviewed again");
        return false;
    }
    // With Stockfish at hand only its reviews at today's effort are kept; without it any kind
    // is shown (one of Stockfish's at another effort still beats the own search's).
    const bool missing = ReviewedBy() == Reviewer::OwnSearch;
    Reviewer readBy;
    if (kind == HeaderOf(Reviewer::Stockfish) || (missing && kind.rfind(StockfishKind, 0) == 0))
        readBy = Reviewer::Stockfish;
    else if (kind == HeaderOf(Reviewer::OwnSearch) && missing)
        readBy = Reviewer::OwnSearch;
    else {
        platform::Log::info("GameReview: the kept review (" + kind +
                            ") is of another effort; Stockfish reviews again");
        return false;
    }
    if (fingerprint != Fingerprint()) {
        platform::Log::warning("GameReview: the kept review is another game's; reviewed again");
        return false;
    }
    // Rows go into a separate list, so a bad one leaves the present scores untouched.
    std::vector<PositionScore> read(positions_.size());
    for (PositionScore& score : read) {
        std::string best;
        if (!(in >> score.white >> best >> score.mate)) return false;
        if (readBy == Reviewer::Stockfish && !(in >> score.centipawns >> score.mateIn))
            return false;
        score.white = std::clamp(score.white, -MateScore, MateScore);
        if (readBy == Reviewer::OwnSearch) score.centipawns = score.white * 10;
        // Far past any real score, but no overflow where the scores are subtracted.
        score.centipawns = std::clamp(score.centipawns, -1000000, 1000000);
        score.mateIn = std::clamp(score.mateIn, -1000, 1000);
        const std::optional<Move> move = ParseMove(best);
        if (!move) return false;
        score.best = *move;
    }
    scores_ = std::move(read);
    reviewer_.store(readBy, std::memory_order_release);
    // The count comes last, once the scores and their reviewer are in place.
    done_.store(Count(), std::memory_order_release);
    return true;
}
