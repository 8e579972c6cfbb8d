/*
 * Builds the Training screen and runs play on it. Taps and drags reach PlayMove, which asks for a
 * promotion piece if needed, hands the move to the session and lets AfterMove show the verdict.
 * The session and its attempt hold the true position; the board is redrawn from them and may lag
 * behind while a sequence plays. During such a sequence busy_ blocks moves and the hint, retry and
 * next buttons, and play_ holds the one running sequence, stopped before another starts. Refresh
 * derives labels and button visibility from the coach and the session.
 */
#include "training/TrainingScreen.h"

#include <cmath>
#include <random>

#include "Util/UtilTool.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "training/DailyCard.h"
#include "training/TrainingText.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

// The status line and the button row are placed relative to this, at -457 and -557, so moving the
// board moves them along.
constexpr float BoardY = -92;
constexpr Color Panel{0.13f, 0.15f, 0.23f, 1};
constexpr Color Up{0.45f, 0.85f, 0.45f, 1};
constexpr Color Down{1.0f, 0.45f, 0.40f, 1};
constexpr Color Chosen = Color::white();
constexpr Color NotChosen{0.55f, 0.58f, 0.66f, 1};
constexpr Color SelectTint{0.89f, 0.68f, 0.0f, 0.55f};
constexpr Color DotColour{0.10f, 0.12f, 0.18f, 0.45f};
// The index into this array is also the index into promotionPieces_, so the buttons, their figures
// and the pieces they promote to share one order.
constexpr char PromotionPieces[4] = {'q', 'r', 'b', 'n'};

// The board's touch surface: taps and drags in cells, turned as the board is.
class BoardTouch : public Component {
public:
    BoardTouch(TrainingScreen& screen, const ReplayBoard& board) : screen_(screen), board_(board) {}
    bool onPointerClick(const PointerEvent& event) override {
        const int square = SquareAt(event.position);
        if (square >= 0) screen_.Tap(square);
        return true;
    }
    bool onBeginDrag(const PointerEvent& event) override {
        // Judged by where the press began, as the pointer has already moved on when a drag is
        // recognised. A press outside the squares starts no drag.
        return SquareAt(event.pressPosition) >= 0;
    }
    void onEndDrag(const PointerEvent& event) override {
        const int from = SquareAt(event.pressPosition), to = SquareAt(event.position);
        if (from >= 0 && to >= 0 && from != to) screen_.Drag(from, to);
    }

private:
    // Local coordinates start at the board's centre, so adding 4 cells moves the origin to the
    // corner. floor is needed because a plain cast would turn -0.2 into column 0 instead of -1,
    // off the board. The result is a 0x88 index: column 4 of row 3 is 3 * 16 + 4 = 0x34. On a
    // flipped board the XOR with 0x77 mirrors both halves, giving 0x43.
    int SquareAt(Vec2 world) const {
        const Vec2 local = node().worldToLocal(world);
        const int file = static_cast<int>(std::floor(local.x / ReplayBoard::Cell + 4));
        const int rank = static_cast<int>(std::floor(local.y / ReplayBoard::Cell + 4));
        if (file < 0 || file > 7 || rank < 0 || rank > 7) return -1;
        const int index = rank * 16 + file;
        return board_.Flipped() ? index ^ 0x77 : index;
    }
    TrainingScreen& screen_;
    const ReplayBoard& board_;
};

// A negative number brings its own minus sign, and zero is shown without a sign.
std::string Signed(int change) {
    return (change > 0 ? "+" : "") + std::to_string(change);
}

void Mark(Node* button, bool chosen) {
    if (Image* frame = button->getComponent<Image>()) frame->color = chosen ? Chosen : NotChosen;
}

}  // namespace

TrainingScreen::TrainingScreen() {
    instance = this;
}

TrainingScreen::~TrainingScreen() {
    // Another screen may have registered itself since, so the pointer is cleared only if it still
    // names this one.
    if (instance == this) instance = nullptr;
}

// The root is created first because the builders hang their nodes on it, and the screen stays
// inactive until Open. The callbacks capture the screen by reference, so they must not be called
// once the component is gone.
TrainingScreen& TrainingScreen::Build(Node& parent) {
    Node& root = UiKit::Screen(parent, "TrainingScreen");
    auto& screen = root.addComponent<TrainingScreen>();
    screen.root_ = &root;
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(root, [&screen] { screen.Close(); });
    screen.BuildHeader(root);
    screen.BuildBoard(root);
    screen.BuildControls(root);
    screen.themes_ = &ThemePicker::Build(
        root, [&screen](const std::string& theme) { screen.ChooseTheme(theme); });
    root.setActive(false);
    return screen;
}

void TrainingScreen::BuildHeader(Node& root) {
    Node& top = UiKit::Box(root, "Header", {0, 570}, {700, 96});
    UiKit::IconButton(top, "TrainingBackBtn", {-302, 0}, "Red", "Icon_Close", "",
                      [this] { Close(); });
    Node& title = UiKit::Box(top, "Title", {0, 0}, {440, 60});
    title_ = &UiKit::FitFont(
        UiKit::Label(title, TrainingText::Get("Training.Title", "Training"), 40, UiKit::Gold, true),
        440);

    Node& panel = WindowKit::Rounded(root, "RatingPanel", {0, 450}, {680, 130}, Panel, 20);
    Node& caption = UiKit::Box(panel, "Caption", {-190, 38}, {280, 34});
    ratingCaption_ = &UiKit::Label(caption, "", 22, UiKit::Muted);
    ratingCaption_->shrinkToFit = true;
    Node& value = UiKit::Box(panel, "Value", {-190, -4}, {280, 56});
    ratingValue_ = &UiKit::Label(value, "", 48, UiKit::Light, true);
    Node& note = UiKit::Box(panel, "Note", {-190, -46}, {280, 30});
    ratingNote_ = &UiKit::Label(note, "", 20, UiKit::Muted);
    ratingNote_->shrinkToFit = true;
    Node& change = UiKit::Box(panel, "Change", {35, -4}, {130, 50});
    change_ = &UiKit::Label(change, "", 34, Up, true);
    Node& info = UiKit::Box(panel, "PuzzleInfo", {35, -46}, {140, 30});
    puzzleInfo_ = &UiKit::Label(info, "", 18, UiKit::Muted);
    puzzleInfo_->shrinkToFit = true;
    graph_.Build(panel, {215, 0}, {200, 96});
}

void TrainingScreen::BuildBoard(Node& root) {
    board_.Build(root, BoardY);
    Node& board = board_.Root();
    // The training board counts no captured pieces.
    for (const char* bar : {"TopCaptured", "BottomCaptured"})
        if (Node* n = board.find(bar)) n->setActive(false);
    select_ = &UiKit::Box(board, "Selected", {0, 0}, {ReplayBoard::Cell, ReplayBoard::Cell});
    auto& tint = select_->addComponent<Image>();
    tint.color = SelectTint;
    tint.raycastTarget = false;
    select_->setActive(false);
    // A queen on an open board reaches at most 27 squares, 14 in straight lines and 13 on
    // diagonals, so one dot per target is enough for any piece.
    for (int i = 0; i < 27; ++i) {
        Node& dot = UiKit::Box(board, "Target" + std::to_string(i), {0, 0}, {28, 28});
        auto& fill = dot.addComponent<RoundedRect>();
        fill.setRadii(14);
        fill.color = DotColour;
        fill.raycastTarget = false;
        dot.setActive(false);
        dots_.push_back(&dot);
    }
    // An invisible image over all 64 squares receives the touches. The tint and the dots have
    // raycastTarget off so that they do not catch them instead.
    Node& touch =
        UiKit::Box(board, "Touch", {0, 0}, {ReplayBoard::Cell * 8, ReplayBoard::Cell * 8});
    auto& surface = touch.addComponent<Image>();
    surface.color = Color::clear();
    surface.raycastTarget = true;
    touch.addComponent<BoardTouch>(*this, board_);
    BuildPromotion();
}

void TrainingScreen::BuildPromotion() {
    promotion_ = &WindowKit::Rounded(board_.Root(), "Promotion", {0, 0}, {420, 130},
                                     Color{0.10f, 0.12f, 0.19f, 0.95f}, 20);
    promotion_->getComponent<RoundedRect>()->raycastTarget = true;  // keeps taps off the board
    for (int k = 0; k < 4; ++k) {
        const char piece = PromotionPieces[k];
        // The letter is raised to upper case for the node's name, "PromoteQ" for 'q'. The four
        // buttons sit at -150, -50, 50 and 150, centred in the window.
        Node& button = UiKit::Box(*promotion_, std::string("Promote") + char(piece - 'a' + 'A'),
                                  {(k - 1.5f) * 100, 0}, {92, 110});
        WindowKit::Touchable(button, [this, piece] { Promote(piece); });
        Node& figure = UiKit::Box(button, "Figure", {0, 0}, {88, 88});
        promotionPieces_[k] = &figure.addComponent<Image>();
        promotionPieces_[k]->raycastTarget = false;
    }
    promotion_->setActive(false);
}

// Parks the move until a piece is tapped; nothing has been played yet, so closing the window needs
// no undo. The figures are looked up on each call because the piece set and the solver's colour
// can differ from the last time.
void TrainingScreen::AskPromotion(const Move& move) {
    pendingPromotion_ = move;
    const bool white = session_->Attempt().SolverWhite();
    for (int k = 0; k < 4; ++k)
        promotionPieces_[k]->setSprite(UtilTool::GetSprite(
            "ChessPiece",
            UtilTool::GetPieceUIPath(GameData::Instance().Theme, PromotionPieces[k], white)));
    promotion_->setActive(true);
    promotion_->setAsLastSibling();
}

void TrainingScreen::Promote(char piece) {
    // A tap that arrives after the window has closed must not play the parked move.
    if (!promotion_->activeSelf()) return;
    promotion_->setActive(false);
    Move move = pendingPromotion_;
    // With the piece filled in, PlayMove passes the move on instead of opening this window again.
    move.promotion = piece;
    PlayMove(move);
}

void TrainingScreen::BuildControls(Node& root) {
    using Difficulty = TrainingProgress::Difficulty;
    Node& modes = UiKit::Box(root, "Modes", {0, 345}, {700, 76});
    modes_[0] = &UiKit::TextButton(modes, "RatedBtn", {-232, 0}, {220, 76}, "Blue",
                                   TrainingText::Get("Training.Rated", "Rated"),
                                   [this] { Open(Mode::Rated); });
    modes_[1] = &UiKit::TextButton(modes, "StreakBtn", {0, 0}, {220, 76}, "Orange",
                                   TrainingText::Get("Training.Streak", "Streak"),
                                   [this] { Open(Mode::Streak); });
    modes_[2] = &UiKit::TextButton(modes, "ThemesBtn", {232, 0}, {220, 76}, "Purple", "",
                                   [this] { OpenThemes(); });
    themeCaption_ = modes_[2]->find("Caption")->getComponent<Text>();
    themeCaption_->shrinkToFit = true;
    for (Node* button : modes_) UiKit::FitFont(*button->find("Caption")->getComponent<Text>(), 200);

    difficultyRow_ = &UiKit::Box(root, "Difficulty", {0, 272}, {700, 60});
    const std::array<std::pair<const char*, const char*>, 3> levels = {
        {{"Training.Easier", "Easier"},
         {"Training.Normal", "Normal"},
         {"Training.Harder", "Harder"}}};
    // The index runs from 0 to 2 and the enum from -1 to 1, hence the d - 1 here and again in
    // Refresh.
    for (int d = 0; d < 3; ++d) {
        const auto difficulty = static_cast<Difficulty>(d - 1);
        difficulty_[d] = &UiKit::TextButton(
            *difficultyRow_, std::string("Difficulty") + levels[d].second, {(d - 1) * 232.0f, 0},
            {220, 60}, "Green", TrainingText::Get(levels[d].first, levels[d].second),
            [this, difficulty] { ChooseDifficulty(difficulty); });
        UiKit::FitFont(*difficulty_[d]->find("Caption")->getComponent<Text>(), 200);
    }

    Node& status = UiKit::Box(root, "Status", {0, BoardY - 365}, {680, 70});
    status_ = &UiKit::Label(status, "", 28, UiKit::Light, true);
    status_->setWrap(true);
    status_->shrinkToFit = true;

    Node& buttons = UiKit::Box(root, "Buttons", {0, BoardY - 465}, {700, 96});
    hintBtn_ =
        &UiKit::TextButton(buttons, "HintBtn", {-232, 0}, {220, 92}, "Blue",
                           TrainingText::Get("Training.Hint", "Hint"), [this] { ShowHint(); });
    retryBtn_ =
        &UiKit::TextButton(buttons, "RetryBtn", {0, 0}, {220, 92}, "Orange",
                           TrainingText::Get("Training.Retry", "Retry"), [this] { Retry(); });
    nextBtn_ = &UiKit::TextButton(buttons, "NextBtn", {232, 0}, {220, 92}, "Green",
                                  TrainingText::Get("Training.Next", "Next"), [this] { Next(); });
    nextCaption_ = nextBtn_->find("Caption")->getComponent<Text>();
    for (Node* button : {hintBtn_, retryBtn_, nextBtn_})
        UiKit::FitFont(*button->find("Caption")->getComponent<Text>(), 200);
}

void TrainingScreen::Open(Mode mode) {
    SoundManager::Instance().playSfx(0);
    // The session is created at the first opening and outlives Close, which is what lets an
    // unfinished rated puzzle be found again below.
    if (!session_)
        session_ =
            std::make_unique<TrainingSession>(TrainingCoach::Instance(), std::random_device{}());
    root_->setActive(true);
    root_->setAsLastSibling();
    // A rated puzzle left before its result was decided comes back: leaving is no way to skip it.
    const bool undecided = session_->CurrentMode() == Mode::Rated && session_->Puzzle() &&
                           !session_->Attempt().Finished() && !session_->Attempt().Mistaken();
    // Retry comes last in the condition because it acts on the session, so it runs only for an
    // undecided rated puzzle. If it fails, a fresh start follows.
    if (mode == Mode::Rated && undecided && session_->Retry()) return ShowPuzzle();
    Start(mode);
}

void TrainingScreen::Start(Mode mode) {
    bool opened = false;
    switch (mode) {
        case Mode::Rated:
            opened = session_->StartRated();
            break;
        case Mode::Streak:
            opened = session_->StartStreak();
            break;
        case Mode::Daily:
            opened = session_->StartDaily(TrainingCoach::Today());
            break;
    }
    if (!opened) {
        // Refresh comes before the message and does not touch the status line. The board hidden
        // here is shown again by ShowPuzzle once a start succeeds.
        Refresh();
        board_.Root().setActive(false);
        return SetStatus(
            TrainingText::Get("Training.NoPuzzles", "No training puzzles are available."), Down);
    }
    ShowPuzzle();
}

// A sequence stopped halfway does not reach its own busy_ = false, so the flag is cleared here;
// otherwise input would stay blocked.
void TrainingScreen::Close() {
    play_.stop();
    busy_ = false;
    themes_->Close();
    root_->setActive(false);
    if (DailyCard* card = DailyCard::Instance()) card->Refresh();
}

bool TrainingScreen::IsOpen() const {
    return root_ && root_->activeSelf();
}

// Clears what the previous puzzle left on the board, turns it so that the solver's side is at the
// bottom, and plays the opening. The old sequence is stopped first, or two would draw on the same
// board.
void TrainingScreen::ShowPuzzle() {
    ClearSelection();
    promotion_->setActive(false);
    board_.Root().setActive(true);
    TrainingAttempt& attempt = session_->Attempt();
    board_.SetFlipped(!attempt.SolverWhite());
    Refresh();
    play_.stop();
    play_ = startSequence(PlayOpening());
}

// Shows the position before the opponent's move, slides that move and then draws the position
// after it, FenAt(1). Input stays blocked until the last step, so the solver cannot move on a
// board that is still changing.
Sequence TrainingScreen::PlayOpening() {
    TrainingAttempt& attempt = session_->Attempt();
    busy_ = true;
    board_.Show(attempt.FenAt(0), attempt.FenAt(0), Move::Empty, Move::Empty);
    SetStatus(TrainingText::Get("Training.Watch", "The opponent moves..."), UiKit::Muted);
    co_await wait(OpeningPause);
    Animate(attempt.OpponentMove());
    co_await waitWhile([this] { return sliding_; });
    board_.Show(attempt.FenAt(1), attempt.FenAt(0), attempt.OpponentMove(), Move::Empty);
    busy_ = false;
    ShowTurn();
}

// The reply is taken by value because the coroutine goes on after its caller has returned. The
// attempt already includes the reply when this starts, so Fen() is the position to end on and the
// board merely catches up.
Sequence TrainingScreen::PlayReply(Move reply) {
    busy_ = true;
    co_await wait(ReplyPause);
    Animate(reply);
    co_await waitWhile([this] { return sliding_; });
    TrainingAttempt& attempt = session_->Attempt();
    board_.Show(attempt.Fen(), attempt.FenAt(0), reply, Move::Empty);
    busy_ = false;
    ShowTurn();
}

// The wrong move was not played in the attempt, so its position has to be handed in as text. After
// the pause Fen() and LastMove() still describe the position before the mistake, which puts the
// board back.
Sequence TrainingScreen::TakeBack(std::string shown, Move wrong) {
    TrainingAttempt& attempt = session_->Attempt();
    busy_ = true;
    board_.Show(shown, attempt.FenAt(0), wrong, Move::Empty);
    co_await wait(WrongShown);
    board_.Show(attempt.Fen(), attempt.FenAt(0), attempt.LastMove(), Move::Empty);
    busy_ = false;
}

void TrainingScreen::Animate(const Move& move) {
    // Set before the slide starts, so that the callback has the last word even if it were to run
    // at once. The sequences wait on this flag.
    sliding_ = true;
    board_.Animate(move, Slide, [this] { sliding_ = false; });
}

void TrainingScreen::ShowTurn() {
    const bool white = session_->Attempt().SolverWhite();
    SetStatus(white
                  ? TrainingText::Get("Training.WhiteToMove", "White to move: find the best move")
                  : TrainingText::Get("Training.BlackToMove", "Black to move: find the best move"),
              UiKit::Light);
    Refresh();
}

void TrainingScreen::SetStatus(const std::string& text, Color colour) {
    status_->setText(text);
    status_->color = colour;
}

std::string TrainingScreen::Status() const {
    return status_->text();
}

void TrainingScreen::Tap(int square) {
    if (busy_ || !session_ || !session_->Puzzle()) return;
    // A tap beside the promotion window takes the move back.
    if (promotion_->activeSelf()) return promotion_->setActive(false);
    // With a piece selected, a tap on one of its targets plays the move. Any other tap selects
    // afresh, so tapping a second piece switches to it.
    if (selected_ >= 0 && Reaches(selected_, square))
        return PlayMove(Unpromoted(selected_, square));
    Select(square);
}

void TrainingScreen::Drag(int from, int to) {
    if (busy_ || !session_ || !session_->Puzzle()) return;
    // A drag needs no earlier selection; one that ends on a square the piece cannot reach is
    // dropped without counting as a wrong move.
    if (Reaches(from, to)) PlayMove(Unpromoted(from, to));
}

bool TrainingScreen::Reaches(int from, int to) const {
    for (const Move& move : session_->Attempt().MovesFrom(from))
        if (move.to == to) return true;
    return false;
}

Move TrainingScreen::Unpromoted(int from, int to) {
    // What a pawn becomes is asked when it arrives.
    Move move;
    move.from = from;
    move.to = to;
    return move;
}

// The old selection goes first, so choosing an empty square or a piece without moves simply
// deselects.
void TrainingScreen::Select(int square) {
    ClearSelection();
    const std::vector<Move> moves = session_->Attempt().MovesFrom(square);
    if (moves.empty()) return;
    selected_ = square;
    select_->anchoredPosition = board_.CentreOf(square);
    select_->setActive(true);
    // Promotions to the same square are separate moves and take a dot each, stacked on one spot.
    // The bound on dots_ protects the array whatever the number of moves.
    for (size_t i = 0; i < moves.size() && i < dots_.size(); ++i) {
        dots_[i]->anchoredPosition = board_.CentreOf(moves[i].to);
        dots_[i]->setActive(true);
        dots_[i]->setAsLastSibling();
    }
    // The touch surface stays on top.
    board_.Root().find("Touch")->setAsLastSibling();
}

void TrainingScreen::ClearSelection() {
    selected_ = -1;
    select_->setActive(false);
    for (Node* dot : dots_) dot->setActive(false);
}

// Taps, drags and the promotion window all end here. A promoting move passes through twice: first
// without a piece, which opens the window and returns, then from Promote with the piece set, which
// reaches the session.
void TrainingScreen::PlayMove(const Move& given) {
    if (busy_ || !session_ || !session_->Puzzle()) return;
    ClearSelection();
    const Move& move = given;
    bool promotes = false;
    // A move promotes if a legal move between the same two squares carries a promotion piece, so
    // no rule about pawns or last rows is needed here.
    for (const Move& m : session_->Attempt().MovesFrom(move.from))
        promotes = promotes || (m.to == move.to && m.promotion != 0);
    if (promotes && move.promotion == 0) return AskPromotion(move);
    // Play is evaluated before AfterMove is entered, so AfterMove sees the attempt with the move,
    // and any reply to it, already made.
    AfterMove(session_->Play(move), move);
}

void TrainingScreen::AfterMove(const TrainingSession::Outcome& outcome, const Move& played) {
    TrainingAttempt& attempt = session_->Attempt();
    using Verdict = TrainingAttempt::Verdict;
    // Empty unless this move changed the rating, for example "Solved!  (+12)" on a first attempt.
    const std::string change =
        outcome.ratingChange ? "  (" + Signed(*outcome.ratingChange) + ")" : std::string();
    switch (outcome.verdict) {
        case Verdict::Right:
            SoundManager::Instance().playSfx(1);
            // The attempt is already two moves on, so the position after the solver's own move is
            // one step back. If Ply() went from 1 to 3, FenAt(2) is shown here, and PlayReply then
            // slides the reply to reach position 3.
            board_.Show(attempt.FenAt(attempt.Ply() - 1), attempt.FenAt(0), played, Move::Empty);
            SetStatus(TrainingText::Get("Training.Right", "Right! Keep going"), Up);
            play_.stop();
            play_ = startSequence(PlayReply(attempt.LastMove()));
            break;
        case Verdict::Solved:
            SoundManager::Instance().playSfx(1);
            // A mate that the solution does not list counts as solved too, so the position comes
            // from the attempt itself and not from the stored positions of the solution.
            board_.Show(attempt.Fen(), attempt.FenAt(0), attempt.LastMove(), Move::Empty);
            SetStatus(TrainingText::Get("Training.Solved", "Solved!") + change, Up);
            break;
        case Verdict::Wrong:
            // Before the verdict the attempt stood where it stands now.
            play_.stop();
            play_ = startSequence(TakeBack(attempt.FenAfter(played), played));
            if (outcome.streakOver) {
                SetStatus(TrainingText::Get("Training.StreakOver", "Streak over: {0} solved",
                                            {std::to_string(session_->StreakLength())}),
                          Down);
            } else {
                SetStatus(TrainingText::Get("Training.Wrong", "Not the move. Try again") + change,
                          Down);
            }
            break;
    }
    // Comes after the verdict is shown, because a wrong or solving move can reveal the retry and
    // next buttons and the puzzle's rating.
    Refresh();
}

void TrainingScreen::ShowHint() {
    if (busy_ || !session_) return;
    const std::optional<Move> hint = session_->Hint();
    if (!hint) return;
    TrainingAttempt& attempt = session_->Attempt();
    board_.Show(attempt.Fen(), attempt.FenAt(0), attempt.LastMove(), *hint);
    SetStatus(TrainingText::Get("Training.HintShown", "The arrow shows the move"), UiKit::Gold);
    // The hint counts as a mistake, so the result is now decided and Refresh reveals the retry and
    // next buttons.
    Refresh();
}

// Goes back to the solver's first move without the opening pause and slide, so no sequence runs
// and the solver can move at once. The early return leaves the screen unchanged if there is
// nothing to retry.
void TrainingScreen::Retry() {
    if (busy_ || !session_ || !session_->Retry()) return;
    ClearSelection();
    TrainingAttempt& attempt = session_->Attempt();
    board_.Show(attempt.Fen(), attempt.FenAt(0), attempt.LastMove(), Move::Empty);
    ShowTurn();
}

void TrainingScreen::Next() {
    if (busy_ || !session_) return;
    SoundManager::Instance().playSfx(0);
    const Mode mode = session_->CurrentMode();
    // After the day's puzzle, or a streak that ended, a new start of that kind.
    if (mode == Mode::Daily) return Start(Mode::Rated);
    if (mode == Mode::Streak && session_->StreakOver()) return Start(Mode::Streak);
    // If the session has no further puzzle, the current one stays on the board.
    if (session_->Next()) ShowPuzzle();
}

// Stores the choice and repaints but leaves the current puzzle alone, unlike ChooseTheme, which
// starts a rated puzzle at once.
void TrainingScreen::ChooseDifficulty(TrainingProgress::Difficulty difficulty) {
    TrainingCoach::Instance().SetDifficulty(difficulty);
    Refresh();
}

void TrainingScreen::ChooseTheme(const std::string& theme) {
    TrainingCoach::Instance().SetTheme(theme);
    Start(Mode::Rated);
}

void TrainingScreen::OpenThemes() {
    SoundManager::Instance().playSfx(0);
    // With a panel manager present the picker is opened through it; without one the screen opens
    // its own picker directly.
    if (PanelUIMng* panels = PanelUIMng::Instance()) return panels->Open<ThemePicker>();
    themes_->Open();
}

// Can be called at any time, even without a session: that case is treated as rated mode with no
// puzzle, which hides the hint, retry and next buttons.
void TrainingScreen::Refresh() {
    const TrainingCoach& coach = TrainingCoach::Instance();
    const TrainingProgress& progress = coach.Progress();
    const Mode mode = session_ ? session_->CurrentMode() : Mode::Rated;
    const bool streak = mode == Mode::Streak;
    title_->setText(mode == Mode::Daily ? TrainingText::Get("Training.Daily", "Puzzle of the day")
                                        : TrainingText::Get("Training.Title", "Training"));
    Mark(modes_[0], mode == Mode::Rated);
    Mark(modes_[1], streak);
    themeCaption_->setText(progress.theme.empty()
                               ? TrainingText::Get("Training.AllThemes", "All themes")
                               : TrainingText::Theme(progress.theme));
    difficultyRow_->setActive(mode == Mode::Rated);
    for (int d = 0; d < 3; ++d)
        Mark(difficulty_[d], static_cast<int>(progress.difficulty) == d - 1);

    graph_.Show(progress.history);
    if (streak) {
        ratingCaption_->setText(TrainingText::Get("Training.Streak", "Streak"));
        ratingValue_->setText(std::to_string(session_->StreakLength()));
        ratingNote_->setText(
            TrainingText::Get("Training.Best", "Best: {0}", {std::to_string(progress.bestStreak)}));
        change_->setText("");
    } else {
        ratingCaption_->setText(TrainingText::Get("Training.Rating", "Puzzle rating"));
        // The question mark marks a rating whose deviation is still high, as in "1500?".
        ratingValue_->setText(std::to_string(coach.Rating()) + (coach.Provisional() ? "?" : ""));
        ratingNote_->setText(coach.Provisional()
                                 ? TrainingText::Get("Training.Provisional", "Provisional rating")
                                 : "");
        const std::optional<int> last = session_ ? session_->LastChange() : std::nullopt;
        change_->setText(last ? Signed(*last) : "");
        // A change of zero takes the same colour as a gain.
        change_->color = last && *last < 0 ? Down : Up;
    }

    // Null stands for having no session or no puzzle, and the conditions below test it before they
    // use the attempt.
    const TrainingAttempt* attempt =
        session_ && session_->Puzzle() ? &session_->Attempt() : nullptr;
    const bool finished = attempt && attempt->Finished();
    hintBtn_->setActive(!streak && attempt && !finished);
    // A result is decided by a solve or by the first mistake. After a mistake the puzzle can still
    // be played on, so outside a streak the hint, retry and next buttons are all visible; after a
    // solve the hint goes.
    const bool decided = attempt && (finished || attempt->Mistaken());
    // The puzzle's own rating once its result is decided; before, it would be a hint.
    puzzleInfo_->setText(decided && !streak
                             ? TrainingText::Get("Training.PuzzleRating", "Puzzle: {0}",
                                                 {std::to_string(session_->Puzzle()->rating)})
                             : "");
    retryBtn_->setActive(!streak && decided);
    const bool streakOver = streak && session_->StreakOver();
    nextCaption_->setText(streakOver ? TrainingText::Get("Training.NewStreak", "New streak")
                                     : TrainingText::Get("Training.Next", "Next"));
    // Only once the puzzle's result is decided: a skip would dodge the hard ones.
    nextBtn_->setActive(decided);
}
