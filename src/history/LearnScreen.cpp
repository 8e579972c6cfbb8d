/*
 * Runs a training round over the mistakes of a reviewed game. Exercises picks the positions, Open
 * starts the round and Show sets up one position; a move on the board then reaches Try. Judge is
 * called directly when the move is the review's best, otherwise from onUpdate once a background
 * review has scored the resulting position. Next moves on or ends the round. state_ decides which
 * of these may act, so a position is judged once and no second move is taken while one is being
 * checked.
 */
#include "history/LearnScreen.h"

#include "history/BoardTouch.h"
#include "history/GamesText.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr float BoardY = 120;

// The legal move from -> to in the position (a pawn reaching the last rank becomes a queen).
std::optional<Move> LegalMove(const std::string& fen, int from, int to) {
    ChessMng chess;
    if (!chess.GameStart(fen)) return std::nullopt;
    // A promotion appears as several moves between the same two squares; the test on the piece
    // picks the queen, in either letter case.
    for (const Move& move : chess.GetMove(true, from))
        if (move.to == to &&
            (move.promotion == 0 || move.promotion == 'q' || move.promotion == 'Q'))
            return move;
    return std::nullopt;
}

// The SAN of a move given by its squares (and promotion) only, as a review keeps it.
std::string SanOf(const std::string& fen, const Move& move) {
    ChessMng chess;
    chess.GameStart(fen);
    // The move is looked up among the legal ones so that San gets a complete move. Without a
    // promotion piece the first move between the squares is taken.
    for (const Move& legal : chess.GetMove(true, move.from))
        if (legal.to == move.to && (move.promotion == 0 || legal.promotion == move.promotion))
            return Pgn::San(chess, legal);
    return "?";
}

// The move must be legal in the position, since nothing is checked here; Try passes what LegalMove
// returned.
std::string FenAfter(const std::string& fen, const Move& move) {
    ChessMng chess;
    chess.GameStart(fen);
    chess.ExecuteMove(move, false);
    return chess.GenerateFEN();
}

}  // namespace

// Entry i of fens and of the review's scores belongs to the position before moves[i]. Both must be
// at least as long as the shorter of moves and san, which bounds the loop.
std::vector<LearnScreen::Exercise> LearnScreen::Exercises(const GameReview& review,
                                                          const std::vector<std::string>& fens,
                                                          const std::vector<Move>& moves,
                                                          const std::vector<std::string>& san,
                                                          bool white, bool black) {
    std::vector<Exercise> out;
    for (size_t ply = 0; ply < moves.size() && ply < san.size(); ++ply) {
        const std::optional<MoveClass> kind = review.ClassOf(static_cast<int>(ply));
        // Moves the review has not classified are skipped like the good ones.
        if (!kind || (*kind != MoveClass::Mistake && *kind != MoveClass::Blunder)) continue;
        if (!(moves[ply].color ? white : black)) continue;
        const PositionScore& best = review.Scores()[ply];
        // Without a best move there would be nothing to compare with or to show.
        if (best.best == Move::Empty) continue;
        out.push_back({fens[ply], san[ply], best});
    }
    return out;
}

LearnScreen& LearnScreen::Build(Node& parent) {
    Node& root = UiKit::Screen(parent, "LearnScreen");
    auto& screen = root.addComponent<LearnScreen>();
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(root, [&screen] { screen.Close(); });
    Node& top = UiKit::Box(root, "Header", {0, 588}, {700, 96});
    UiKit::IconButton(top, "BackBtn", {-302, 0}, "Red", "Icon_Close", "",
                      [&screen] { screen.Close(); });
    screen.title_ = &UiKit::BoxedLine(top, "Title", {40, 0}, {560, 60}, 30, UiKit::Gold);
    screen.board_.Build(root, BoardY);
    screen.touch_ = &screen.board_.Root().addComponent<BoardTouch>();
    screen.touch_->canPick = [&screen](int square) { return screen.CanPick(square); };
    screen.touch_->onMove = [&screen](int from, int to) { screen.Try(from, to); };
    // Redraws the position with the picked square marked. After the try this must not happen, as
    // it would wipe the move or the hint from the board.
    screen.touch_->onPick = [&screen](int square) {
        if (screen.state_ != State::Trying) return;
        const std::string& fen = screen.exercises_[screen.current_].fen;
        screen.board_.Show(fen, fen, ReplayBoard::Mark(square), Move::Empty);
    };
    screen.progress_ = &UiKit::BoxedLine(root, "Progress", {0, -300}, {680, 34}, 24, UiKit::Muted);
    screen.prompt_ = &UiKit::BoxedLine(root, "Prompt", {0, -350}, {680, 40}, 28, UiKit::Light);
    screen.nextBtn_ =
        &UiKit::TextButton(root, "NextBtn", {0, -470}, {380, 100}, "Green",
                           GamesText::Get("Learn.Next", "Next"), [&screen] { screen.Next(); });
    root.setActive(false);
    return screen;
}

bool LearnScreen::Open(std::vector<Exercise> exercises) {
    // Returns before anything is changed, so a round already in progress is left as it is.
    if (exercises.empty()) return false;
    exercises_ = std::move(exercises);
    current_ = 0;
    found_ = 0;
    title_->setText(GamesText::Get("Learn.Title", "Learn from your mistakes"));
    // The exercises are in place before the node becomes active, because the touch callbacks index
    // them.
    node().setActive(true);
    Show();
    return true;
}

void LearnScreen::Close() {
    check_.reset();  // stops and joins its worker
    node().setActive(false);
}

bool LearnScreen::IsOpen() const {
    // Also false when a parent is hidden, whatever this node's own flag says.
    return node().activeInHierarchy();
}

// A square can be picked only if a legal move starts there in the current position, which is set
// up anew on each call.
bool LearnScreen::CanPick(int square) const {
    if (state_ != State::Trying) return false;
    const std::string& fen = exercises_[current_].fen;
    ChessMng chess;
    return chess.GameStart(fen) && !chess.GetMove(true, square).empty();
}

void LearnScreen::Show() {
    const Exercise& e = exercises_[current_];
    state_ = State::Trying;
    shown_ = Move::Empty;
    touch_->Clear();
    progress_->setText(
        GamesText::Get("Learn.Progress", "{0} of {1}: you played {2}",
                       {std::to_string(current_ + 1), std::to_string(Count()), e.played}));
    prompt_->setText(GamesText::Get("Learn.Find", "Find a better move"));
    // Judge brings the button back, so an exercise cannot be skipped before a move is judged.
    nextBtn_->setActive(false);
    // The side to find the move plays up the board.
    const bool black = e.fen.find(" b ") != std::string::npos;
    board_.SetFlipped(black);
    // Must match the board's orientation, or touches would be read as the mirrored squares.
    touch_->flipped = black;
    board_.Show(e.fen, e.fen, Move::Empty, Move::Empty);
}

void LearnScreen::Try(int from, int to) {
    if (state_ != State::Trying) return;
    const Exercise& e = exercises_[current_];
    const std::optional<Move> move = LegalMove(e.fen, from, to);
    if (!move) return;  // not a move: the pick is let go
    tried_ = SanOf(e.fen, *move);
    triedMove_ = *move;
    board_.Show(FenAfter(e.fen, *move), e.fen, *move, Move::Empty);
    // Only the squares are compared, so the promotion piece does not matter. Passing the best
    // score itself makes the loss 0, which is accepted without starting a worker.
    if (move->from == e.best.best.from && move->to == e.best.best.to) {
        Judge(e.best);
        return;
    }
    // From here until Judge further moves are refused.
    state_ = State::Checking;
    prompt_->setText(GamesText::Get("Learn.Checking", "Checking {0}...", {tried_}));
    // A review of a single position and no moves: just its score is wanted.
    check_ = std::make_unique<GameReview>(std::vector<std::string>{FenAfter(e.fen, *move)},
                                          std::vector<Move>{});
    check_->Start();
}

void LearnScreen::Judge(const PositionScore& after) {
    const Exercise& e = exercises_[current_];
    const bool white = e.fen.find(" w ") != std::string::npos;
    const int side = white ? 1 : -1;
    // Centipawns count for White, so the sign is turned for Black. Black's best at -120 and a try
    // at -90 give -1 * (-120 + 90) = 30, accepted; White going from 80 to 10 loses 70, which is
    // over the limit of 50.
    const int loss = side * (e.best.centipawns - after.centipawns);
    // A try that still mates for the same side is accepted even if the centipawns differ by more
    // than the limit.
    const bool mateKept = e.best.mate && after.mate && (after.white > 0) == (e.best.white > 0);
    if (loss <= AcceptedLoss || mateKept) {
        ++found_;
        state_ = State::Found;
        prompt_->setText(GamesText::Get("Learn.Good", "{0} is good!", {tried_}));
    } else {
        state_ = State::Shown;
        shown_ = e.best.best;
        prompt_->setText(GamesText::Get("Learn.Better", "Not quite: the better move was {0}",
                                        {SanOf(e.fen, e.best.best)}));
        // Takes the tried move back and shows the better one on the position before it.
        board_.Show(e.fen, e.fen, Move::Empty, e.best.best);
    }
    nextBtn_->setActive(true);
}

void LearnScreen::Next() {
    // The button stays visible after the last exercise, and its next press closes the screen.
    if (state_ == State::Finished) return Close();
    if (current_ + 1 < Count()) {
        ++current_;
        Show();
        return;
    }
    state_ = State::Finished;
    progress_->setText("");
    prompt_->setText(GamesText::Get("Learn.Done", "Done: {0} of {1} found",
                                    {std::to_string(found_), std::to_string(Count())}));
    board_.Show(exercises_[current_].fen, exercises_[current_].fen, Move::Empty, Move::Empty);
}

void LearnScreen::onUpdate(float) {
    if (state_ != State::Checking || !check_ || !check_->Complete()) return;
    // Copied before the reset, since the score belongs to the review being destroyed.
    const PositionScore after = check_->Scores().front();
    check_.reset();
    Judge(after);
}

double LearnScreen::nextUpdateIn() const {
    // The result is polled for, so updates must keep coming while a check runs; in the other
    // states none are needed.
    return state_ == State::Checking ? 0.05 : kIdle;
}

void LearnScreen::onDisable() {
    // Drops the worker also when the screen is hidden by something other than Close.
    check_.reset();
}
