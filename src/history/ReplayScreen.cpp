/*
 * Steps through a finished game read from a file while an engine review of it grows in the
 * background. Build makes the widgets once; Open parses the record, fills line_ and either loads a
 * cached review or starts a new one. Buttons, swipes and the graph all end in GoTo, which clamps
 * position_ and has Refresh redraw board, move list and verdict. onUpdate polls the review;
 * ShowReview updates graph and totals and hands a complete review to KeepReview. review_ is null
 * whenever no game is open, so code that can run then has to check it.
 */
#include "history/ReplayScreen.h"

#include <algorithm>
#include <cmath>

#include "ai/GameReview.h"
#include "ai/OpeningTable.h"
#include "ai/ReviewAccuracy.h"
#include "engine/UciTransport.h"
#include "history/EvalGraph.h"
#include "history/GameArchive.h"
#include "history/GamesText.h"
#include "history/LearnScreen.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "rules/Helper.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr float BoardY = 150;
constexpr float SwipeDistance = 60;

// A horizontal swipe on the board steps: to the left forward, to the right back.
class Swipe : public Component {
public:
    ReplayScreen* screen = nullptr;
    bool onBeginDrag(const PointerEvent&) override { return true; }
    // Only the distance between press and release counts, so a swipe steps one ply however long it
    // is, and a dx of 59 does nothing. Vertical movement is not looked at.
    void onEndDrag(const PointerEvent& event) override {
        const float dx = event.position.x - event.pressPosition.x;
        if (dx <= -SwipeDistance) screen->Step(1);
        if (dx >= SwipeDistance) screen->Step(-1);
    }
};

// The names are indexed by the enum's value, so their order must follow MoveClass. They also form
// the text keys, as in "Review.Blunder".
const char* ClassName(MoveClass kind) {
    static const char* names[] = {"Best", "Good", "Inaccuracy", "Mistake", "Blunder"};
    return names[static_cast<int>(kind)];
}

std::string ClassCaption(MoveClass kind) {
    const std::string name = ClassName(kind);
    return GamesText::Get("Review." + name, name);
}

}  // namespace

ReplayScreen& ReplayScreen::Build(Node& parent) {
    Node& root = UiKit::Screen(parent, "ReplayScreen");
    auto& screen = root.addComponent<ReplayScreen>();
    // Registered after the list: the back key closes the replay first.
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(root, [&screen] { screen.Close(); });
    // Higher than the list's header: the board's upper captured bar sits just below it.
    Node& top = UiKit::Box(root, "Header", {0, 588}, {700, 96});
    UiKit::IconButton(top, "BackBtn", {-302, 0}, "Red", "Icon_Close", "",
                      [&screen] { screen.Close(); });
    screen.title_ = &UiKit::BoxedLine(top, "Title", {-85, 0}, {290, 60}, 30, UiKit::Gold);
    // The lambda reads fens.front(), which needs a loaded game. The button can be pressed only
    // while the screen is shown, and Open shows it after filling line_.
    Node& analyse = UiKit::TextButton(top, "AnalyseBtn", {160, 0}, {130, 72}, "Blue",
                                      GamesText::Get("Analysis.Button", "Analyse"), [&screen] {
                                          if (OnAnalyse)
                                              OnAnalyse(screen.line_.fens.front(),
                                                        screen.line_.moves, screen.position_);
                                      });
    screen.learnBtn_ = &UiKit::TextButton(top, "LearnBtn", {290, 0}, {120, 72}, "Green",
                                          GamesText::Get("Learn.Button", "Learn"),
                                          [&screen] { screen.OpenLearning(); });
    // Long translations get a smaller font rather than spill over the buttons.
    for (Node* button : {&analyse, screen.learnBtn_})
        if (Node* caption = button->find("Caption"))
            if (Text* text = caption->getComponent<Text>())
                UiKit::FitFont(*text, button->sizeDelta.x - 16);
    screen.board_.Build(root, BoardY);
    // The component goes on the board's root because that node's image takes the touches.
    screen.board_.Root().addComponent<Swipe>().screen = &screen;
    screen.moves_ = &UiKit::BoxedLine(root, "MoveList", {0, -242}, {680, 36}, 24, UiKit::Light);
    screen.verdict_ = &UiKit::BoxedLine(root, "Verdict", {0, -276}, {680, 32}, 24, UiKit::Muted);

    struct Entry {
        const char* name;
        const char* caption;
        int step;
    };
    // The large steps rely on GoTo clamping them to the first and last position.
    static const Entry steps[] = {{"StartBtn", "|<", -100000},
                                  {"PrevBtn", "<", -1},
                                  {"NextBtn", ">", 1},
                                  {"EndBtn", ">|", 100000}};
    // Four buttons 150 wide at a pitch of 170 are centred on -255, -85, 85 and 255.
    float x = -255;
    for (const Entry& e : steps) {
        const int step = e.step;
        UiKit::TextButton(root, e.name, {x, -338}, {150, 72}, "Blue", e.caption,
                          [&screen, step] { screen.Step(step); });
        x += 170;
    }
    screen.graph_ = &EvalGraph::Build(root, {0, -455}, [&screen](int p) { screen.GoTo(p); });
    // A line per side, each made smaller to fit rather than wrapped onto the graph.
    for (int side = 0; side < 2; ++side)
        screen.counts_[side] =
            &UiKit::BoxedLine(root, side == 0 ? "CountsWhite" : "CountsBlack",
                              {0, -552.0f - 32 * side}, {700, 30}, 20, UiKit::Muted);
    screen.about_ = &UiKit::BoxedLine(root, "ReviewAbout", {0, -614}, {700, 26}, 18, UiKit::Muted);
    screen.learn_ = &LearnScreen::Build(root);
    // Hidden until Open. If this calls onDisable, there is no review yet and the reset does
    // nothing.
    root.setActive(false);
    return screen;
}

// Empty until the review is complete, which also keeps the Learn button hidden in ShowReview.
// Against the computer exactly one of white and black is true; otherwise both are.
std::vector<LearnScreen::Exercise> ReplayScreen::Exercises() const {
    if (!review_ || !review_->Complete()) return {};
    // Against the computer the player's own moves; between two players both sides'.
    const bool computer = record_.GameMode() == PgnRecord::Mode::Computer;
    const bool white = !computer || record_.PlayerWhite();
    const bool black = !computer || !record_.PlayerWhite();
    return LearnScreen::Exercises(*review_, line_.fens, line_.moves, record_.san, white, black);
}

void ReplayScreen::OpenLearning() {
    learn_->Open(Exercises());
}

// The file is read, parsed and replayed into locals first, so a failure returns before any member
// changes and a game already open stays as it was.
bool ReplayScreen::Open(const std::filesystem::path& file) {
    const std::optional<std::string> text = GameArchive::Text(file);
    std::optional<PgnRecord> record = text ? PgnRecord::Parse(*text) : std::nullopt;
    std::optional<PgnRecord::Line> line = record ? record->Replay() : std::nullopt;
    if (!line) {
        Log::warning("ReplayScreen: \"" + file.string() + "\" does not replay; not opened");
        return false;
    }
    file_ = file;
    record_ = std::move(*record);
    line_ = std::move(*line);
    // A copy is handed over, because line_.fens is still needed for stepping.
    std::vector<std::string> fens = line_.fens;
    review_ = std::make_unique<GameReview>(std::move(fens), line_.moves);
    const std::filesystem::path reviewFile = GameArchive::ReviewFile(file);
    std::error_code ec;
    // symlink_status looks at the link itself, so even a link that leads nowhere counts as present
    // and is not written over.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(reviewFile, ec));
    const std::optional<std::string> cached =
        present ? GameArchive::Text(reviewFile) : std::nullopt;
    // With a loaded cache kept_ is true: the engine is not started and KeepReview has nothing to
    // write.
    kept_ = cached && review_->LoadCache(*cached);
    // Only a review this game wrote is written over: whatever else stands there (a link, a FIFO,
    // a file of the player's) stays, and the review lives in memory.
    reviewOurs_ = !present || (cached && cached->rfind(GameReview::CacheTag, 0) == 0);
    if (!kept_) review_->Start();
    title_->setText(GamesText::Player(record_.Tag("White", "?")) + " - " +
                    GamesText::Player(record_.Tag("Black", "?")) + "   " + record_.Result());
    // Matches no real count, so the ShowReview below draws even when nothing is reviewed yet.
    shownDone_ = -1;
    node().setActive(true);
    learnBtn_->setActive(false);
    // Set before ShowReview, which marks this position on the graph. A game of 40 plies has 41
    // positions and opens at position 40.
    position_ = Positions() - 1;
    ShowReview();
    Refresh();
    return true;
}

// Hiding the node may reset the review again through onDisable, which is harmless once it is null.
void ReplayScreen::Close() {
    learn_->Close();
    review_.reset();  // stops and joins the worker
    node().setActive(false);
}

bool ReplayScreen::IsOpen() const {
    return node().activeInHierarchy();
}

// One more than the number of moves, as the starting position counts too.
int ReplayScreen::Positions() const {
    return static_cast<int>(line_.fens.size());
}

// Valid only after a successful Open, since line_.fens is empty before it.
const std::string& ReplayScreen::Fen() const {
    return line_.fens[position_];
}

void ReplayScreen::Step(int plies) {
    GoTo(position_ + plies);
}

// The inner max keeps the upper bound at 0 when no game is loaded, as clamp needs bounds in order.
void ReplayScreen::GoTo(int position) {
    position_ = std::clamp(position, 0, std::max(0, Positions() - 1));
    Refresh();
}

void ReplayScreen::Refresh() {
    if (line_.fens.empty()) return;
    // Position 1 was reached by move 0. At the start ply is -1, so there is no tint, verdict or
    // arrow.
    const int ply = position_ - 1;  // the move that led here
    const Move last = ply >= 0 ? line_.moves[ply] : Move::Empty;
    Move better = Move::Empty;
    std::string verdict;
    if (review_ && ply >= 0) {
        if (const std::optional<MoveClass> kind = review_->ClassOf(ply)) {
            verdict = record_.san[ply] + ": " + ClassCaption(*kind);
            // Scores are kept by position, so index ply is the position before the move, where the
            // better choice was available.
            const Move& best = review_->Scores()[ply].best;
            // The arrow appears only if the played move was not classed Best and the engine named
            // a move.
            if (*kind != MoveClass::Best && best != Move::Empty) {
                better = best;
                verdict += "   " + GamesText::Get("Review.Better", "better") + " " +
                           Helper::GetAlge(best.from) + "-" + Helper::GetAlge(best.to);
            }
        } else if (!review_->Complete()) {
            // Uses the remembered flag rather than asking again, so the text agrees with what
            // onUpdate compares against. A complete review without a class for this move leaves
            // the verdict empty.
            verdict = fetchingShown_ ? GamesText::Get("Review.Loading", "Loading the engine…")
                                     : GamesText::Get("Review.Thinking",
                                                      "The computer is looking at the game...");
        }
    }
    board_.Show(line_.fens[position_], line_.fens.front(), last, better);
    moves_->setText(MoveListText());
    verdict_->setText(verdict);
    graph_->Mark(position_);
}

// Shows up to seven plies, starting four before the current position, with the move just played in
// brackets. At position 10 that is indices 6 to 12 with 9 bracketed; at the end of a 40-ply game
// only 36 to 39 are left.
std::string ReplayScreen::MoveListText() const {
    if (record_.san.empty()) return GamesText::Get("Review.NoMoves", "No moves");
    std::string text;
    // When Black moves first, the count shifts by one, so the first move reads "1... " and White's
    // reply starts move 2.
    const bool blackFirst = line_.fens.front().find(" b ") != std::string::npos;
    const int from = std::max(0, position_ - 4), to = std::min<int>(record_.san.size(), from + 7);
    for (int i = from; i < to; ++i) {
        const int ply = i + (blackFirst ? 1 : 0);
        // A number stands before each white move and before the first entry of the window, so a
        // window that opens on Black's move still tells where it is: ply 5 gives "3... ".
        if (ply % 2 == 0 || i == from)
            text += std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ");
        const bool current = i == position_ - 1;
        text += (current ? "[" : "") + record_.san[i] + (current ? "] " : " ");
    }
    return text;
}

// Returns at once while the count of reviewed positions is unchanged, so it is cheap to call on
// each update.
void ReplayScreen::ShowReview() {
    if (!review_) return;
    const int done = review_->Done();
    if (done == shownDone_) return;
    shownDone_ = done;
    graph_->Show(review_->Scores(), done, review_->Count());
    graph_->Mark(position_);
    std::array<std::array<int, 5>, 2> counts{};
    // A move is counted once the positions before and after it are both done: with 10 done, plies
    // 0 to 8 are looked at.
    for (int ply = 0; ply + 1 < done; ++ply) {
        // The mover's colour picks the row: a true color is White, row 0, in step with counts_.
        if (const std::optional<MoveClass> kind = review_->ClassOf(ply))
            ++counts[line_.moves[ply].color ? 0 : 1][static_cast<int>(*kind)];
    }
    const auto accuracy = ReviewAccuracy::Sides(*review_, line_.moves);
    for (int side = 0; side < 2; ++side) {
        std::string text = side == 0 ? GamesText::Get("Review.White", "White")
                                     : GamesText::Get("Review.Black", "Black");
        // A side without an accuracy value shows just its name and totals.
        if (accuracy[side])
            text += " " + GamesText::Get("Review.Accuracy", "{0}%",
                                         {std::to_string(std::lround(*accuracy[side]))});
        text += ":";
        for (int k = 0; k < 5; ++k)
            text += " " + ClassCaption(static_cast<MoveClass>(k)) + " " +
                    std::to_string(counts[side][k]);
        counts_[side]->setText(text);
    }
    about_->setText(AboutText());
    // Worked out again with each progress, so the button appears when the review completes and
    // holds at least one exercise.
    learnBtn_->setActive(!Exercises().empty());
    if (review_->Complete()) KeepReview();
}

// The opening is looked up by the game's moves and left out if none matches. The two texts for the
// game's own engine differ by whether Stockfish is fetched on first use or has to be installed.
// Needs review_ to be set; ShowReview checks that before calling.
std::string ReplayScreen::AboutText() const {
    std::string text;
    if (const std::optional<OpeningTable::Opening> opening =
            OpeningTable::Shipped().Find(record_.san))
        text = opening->eco + " " + opening->name + "  ·  ";
    return text + (review_->ReviewedBy() == Reviewer::Stockfish
                       ? GamesText::Get("Review.ByStockfish", "Reviewed by Stockfish")
                   : engine::UciTransport::FetchedOnFirstUse
                       ? GamesText::Get("Review.ByOwnEngineNotLoaded",
                                        "Reviewed by the game's own engine: Stockfish could not "
                                        "be loaded")
                       : GamesText::Get("Review.ByOwnEngine",
                                        "Reviewed by the game's own engine: Stockfish is not "
                                        "installed"));
}

void ReplayScreen::KeepReview() {
    if (kept_ || !review_ || file_.empty()) return;
    // Set before the write, so a failure or a foreign file is logged once and not tried again on a
    // later call.
    kept_ = true;
    std::string error;
    if (!reviewOurs_)
        Log::warning("ReplayScreen: " + GameArchive::ReviewFile(file_).string() +
                     " is no review of ours; left alone, the review stays in memory");
    else if (!writeOwnFileAtomically(GameArchive::ReviewFile(file_), review_->CacheText(), &error))
        Log::warning("ReplayScreen: the review could not be kept: " + error);
}

void ReplayScreen::onUpdate(float) {
    if (!review_) return;
    // Refresh runs only if ShowReview moved the count or fetching began or ended. Progress can
    // bring the verdict and arrow for the move on screen, and fetching changes the waiting text.
    const int before = shownDone_;
    ShowReview();
    const bool fetching = engine::UciTransport::Fetching();
    if (shownDone_ == before && fetching == fetchingShown_) return;
    fetchingShown_ = fetching;
    Refresh();
}

double ReplayScreen::nextUpdateIn() const {
    // Polls the worker while it runs; idle otherwise.
    return review_ && shownDone_ < review_->Count() ? 0.1 : kIdle;
}

// Also ends the review when the screen is hidden by some way other than Close. A new Open is
// needed to get one again.
void ReplayScreen::onDisable() {
    review_.reset();
}
