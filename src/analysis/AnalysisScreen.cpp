/*
 * Shows a line of chess moves that can be walked, branched, loaded and sent, with live engine
 * analysis of the position on the board. The state is a start FEN, a list of moves and a cursor
 * into it; the current position is replayed from these whenever it is needed. Methods that move
 * the cursor or change the line finish with Show, which redraws the board and restarts or stops
 * the analysis. ShowAnalysis then polls that analysis from onUpdate and rewrites the texts and the
 * bar when something changed. Build has to run first, since it makes the widgets the other methods
 * use unchecked.
 */
#include "analysis/AnalysisScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ai/ReviewAccuracy.h"
#include "analysis/BoardEditor.h"
#include "board/ScreenSeams.h"
#include "engine/UciPipe.h"
#include "engine/UciTransport.h"
#include "history/BoardTouch.h"
#include "history/GamesText.h"
#include "history/PgnRecord.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"
#include "ui/CopyFeedback.h"
#include "ui/PanelUIMng.h"
#include "ui/TextField.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr float BoardY = 130;
constexpr float BarWidth = 640;
// Half-moves written out for an engine line, three for each side.
constexpr int ShownPlies = 6;

std::string Get(std::string_view key, std::string_view fallback,
                const std::vector<std::string>& args = {}) {
    return GamesText::Get(key, fallback, args);
}

// The board after the line's first `count` moves.
bool Replay(ChessMng& chess, const std::string& fen, const std::vector<Move>& line, int count) {
    // Fails on a FEN the rules refuse or on the first move that cannot be played. `count` must not
    // exceed the line's length, as it is not checked here.
    if (!chess.GameStart(fen)) return false;
    for (int i = 0; i < count; ++i)
        if (!chess.ExecuteMove(line[i], true)) return false;
    return true;
}

// "+0.35" / "#3" / "#-2", White's side, from a line scored for the side to move.
std::string ScoreText(const engine::AnalysisLine& line, bool whiteToMove) {
    // The engine scores for the side to move, so Black's scores change sign: 35 centipawns with
    // Black to move reads "-0.35", and a mate in 3 for Black reads "#-3".
    const int side = whiteToMove ? 1 : -1;
    if (line.mate) return "#" + std::to_string(side * *line.mate);
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", side * line.centipawns / 100.0);
    return text;
}

}  // namespace

// Builds the screen and leaves it hidden until Open. The callbacks hold the screen by reference,
// so they must not outlive it; the destructor clears the two static hooks for that reason.
AnalysisScreen& AnalysisScreen::Build(Node& parent) {
    Node& root = UiKit::Screen(parent, "AnalysisScreen");
    auto& screen = root.addComponent<AnalysisScreen>();
    instance = &screen;
    // The replay (on the position shown) and the result panel (the finished game) open it.
    ReplayScreen::OnAnalyse = [&screen](const std::string& fen, const std::vector<Move>& moves,
                                        int shown) { screen.Open(fen, moves, shown); };
    ScreenSeams::OpenAnalysis = [&screen](const std::string& pgn) { screen.OpenText(pgn); };
    // onDisable, onUpdate and Close use analysis_ without a null check, so it has to exist before
    // the root is switched off at the end of Build.
    screen.analysis_ = std::make_unique<engine::LiveAnalysis>();
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(root, [&screen] { screen.Close(); });
    Node& top = UiKit::Box(root, "Header", {0, 588}, {700, 96});
    UiKit::IconButton(top, "BackBtn", {-302, 0}, "Red", "Icon_Close", "",
                      [&screen] { screen.Close(); });
    UiKit::BoxedLine(top, "Title", {40, 0}, {560, 60}, 30, UiKit::Gold)
        .setText(Get("Analysis.Title", "Analysis board"));

    // The evaluation bar: White's share of the win chances, from the left.
    Node& bar = UiKit::Box(root, "EvalBar", {0, -266}, {BarWidth, 18});
    bar.addComponent<Image>().color = Color{0.15f, 0.16f, 0.2f, 1};
    // Starts at an even score: 320 wide around -160, which covers the left half of the 640 bar.
    Node& white = UiKit::Box(bar, "White", {-BarWidth / 4, 0}, {BarWidth / 2, 18});
    white.addComponent<Image>().color = Color{0.95f, 0.95f, 0.92f, 1};
    screen.barWhite_ = &white;
    screen.barText_ =
        &UiKit::BoxedLine(bar, "Score", {0, 0}, {240, 18}, 16, Color{0.5f, 0.5f, 0.55f, 1});

    screen.board_.Build(root, BoardY);
    screen.touch_ = &screen.board_.Root().addComponent<BoardTouch>();
    screen.touch_->canPick = [&screen](int square) { return screen.CanPick(square); };
    screen.touch_->onMove = [&screen](int from, int to) { screen.Play(from, to); };
    // A picked square takes over the highlight from the last move; a negative square means the
    // pick was dropped, and the last move is marked again.
    screen.touch_->onPick = [&screen](int square) {
        const Move last = screen.cursor_ > 0 ? screen.line_[screen.cursor_ - 1] : Move::Empty;
        screen.board_.Show(screen.Fen(), screen.startFen_,
                           square >= 0 ? ReplayBoard::Mark(square) : last, Move::Empty);
    };
    for (int k = 0; k < engine::LiveAnalysis::Lines; ++k)
        screen.lines_[k] = &UiKit::BoxedLine(root, "Line" + std::to_string(k + 1),
                                             {0, -300.0f - 34 * k}, {680, 32}, 22, UiKit::Light);
    screen.moves_ = &UiKit::BoxedLine(root, "MoveList", {0, -406}, {680, 32}, 22, UiKit::Muted);
    screen.message_ = &UiKit::BoxedLine(root, "Message", {0, -440}, {680, 30}, 20, UiKit::Gold);

    struct Entry {
        const char* name;
        const char* key;
        const char* fallback;
        // A plain function pointer is enough because the lambdas below capture nothing. That lets
        // the tables be static, with the screen passed in at the press.
        void (*act)(AnalysisScreen&);
    };
    static const Entry row1[] = {
        {"TakeBackBtn", "Analysis.Back", "<", [](AnalysisScreen& s) { s.TakeBack(); }},
        {"ForwardBtn", "Analysis.Forward", ">", [](AnalysisScreen& s) { s.Forward(); }},
        {"MainLineBtn", "Analysis.MainLine", "Main line",
         [](AnalysisScreen& s) { s.BackToMainLine(); }},
        {"EditBtn", "Analysis.Edit", "Set up", [](AnalysisScreen& s) { s.Edit(); }},
    };
    static const Entry row2[] = {
        {"CopyFenBtn", "Analysis.CopyFen", "Copy FEN", [](AnalysisScreen& s) { s.Send(false); }},
        {"CopyPgnBtn", "Analysis.CopyPgn", "Copy PGN", [](AnalysisScreen& s) { s.Send(true); }},
        {"LoadBtn", "Analysis.Load", "Load", [](AnalysisScreen& s) { s.OpenLoad(); }},
    };
    for (int r = 0; r < 2; ++r) {
        const Entry* entries = r == 0 ? row1 : row2;
        const int count = r == 0 ? 4 : 3;
        const float width = r == 0 ? 160 : 206, step = r == 0 ? 170 : 220;
        for (int i = 0; i < count; ++i) {
            const Entry& e = entries[i];
            const auto act = e.act;
            // Centres the row on x = 0: four buttons 170 apart sit at -255, -85, 85 and 255, three
            // buttons 220 apart at -220, 0 and 220. The second row lies 92 lower.
            Node& button =
                UiKit::TextButton(root, e.name, {step * (i - (count - 1) / 2.0f), -498.0f - 92 * r},
                                  {width, 80}, r == 0 ? "Blue" : "Purple", Get(e.key, e.fallback),
                                  [&screen, act] { act(screen); });
            // A long translation gets a smaller font rather than spill over the button.
            if (Node* caption = button.find("Caption"))
                if (Text* text = caption->getComponent<Text>()) UiKit::FitFont(*text, width - 20);
            // Keeps the FEN button as send_[0] and the PGN button as send_[1], the order
            // SetSendCaptions and Send index them by. Reordering row2 would break that.
            if (r == 1 && i < 2) screen.send_[i] = &button;
        }
    }
    // A position from the editor opens as a new line without moves. The other callback keeps the
    // current line and calls Show, which restarts the analysis that Edit stopped.
    screen.editor_ = &BoardEditor::Build(
        root, [&screen](const std::string& fen) { screen.Open(fen, {}, 0); },
        [&screen] { screen.Show(); });
    screen.BuildLoad(root);
    root.setActive(false);
    return screen;
}

// Adds the panel for typed or pasted text on top of the screen, hidden until OpenLoad. A tap on
// the backdrop closes it like any other way out, through CloseLoad.
void AnalysisScreen::BuildLoad(Node& root) {
    Node& panel = UiKit::Fill(root, "LoadPanel");
    load_ = &panel;
    UiKit::Backdrop(panel, panel, [this] { CloseLoad(); });
    Node& card = UiKit::LightCard(panel, "Card", {0, 60}, {680, 700});
    UiKit::Ribbon(card, Get("Analysis.LoadTitle", "Load a position"), 340);
    field_ = &TextField::Build(
        card, "Field", {0, 80}, {620, 340},
        {22, true, Get("Analysis.LoadHint", "Type or paste a FEN or a PGN game")});
    // Editing the text removes the fault reported for its earlier state. loadMessage_ is read when
    // the callback runs, so it may be assigned just after this.
    field_->onChange = [this](const std::string&) { loadMessage_->setText(""); };
    loadMessage_ = &UiKit::Paragraph(card, "Message", {0, -160}, {620, 96}, "", 22,
                                     Color{0.72f, 0.16f, 0.14f, 1});
    UiKit::TextButton(card, "PasteBtn", {-160, -270}, {280, 86}, "Purple",
                      Get("Analysis.Paste", "Paste"), [this] { field_->Paste(); });
    UiKit::TextButton(card, "OpenBtn", {160, -270}, {280, 86}, "Green",
                      Get("Analysis.Open", "Open"), [this] { LoadTyped(); });
    for (const char* name : {"PasteBtn", "OpenBtn"})
        if (Node* caption = card.find(std::string(name) + "/Caption"))
            if (Text* text = caption->getComponent<Text>()) UiKit::FitFont(*text, 260);
    panel.setActive(false);
}

// Clears the old fault but leaves the field alone, so text typed earlier is still there to
// correct.
void AnalysisScreen::OpenLoad() {
    loadMessage_->setText("");
    load_->setActive(true);
}

void AnalysisScreen::CloseLoad() {
    // The field gives up the focus before it is hidden, so that typing does not go on into a panel
    // nobody sees.
    field_->Blur();
    load_->setActive(false);
}

bool AnalysisScreen::LoadOpen() const {
    return load_->activeInHierarchy();
}

// An empty string from Load means success. On a fault the panel stays open with the message below
// the text.
bool AnalysisScreen::LoadTyped() {
    const std::string fault = Load(field_->Value());
    loadMessage_->setText(fault);
    if (!fault.empty()) return false;
    CloseLoad();
    return true;
}

std::string AnalysisScreen::LoadMessage() const {
    return loadMessage_->text();
}

// Open calls this each time, so the captions follow what the device can do at that moment: share
// where there is a share sheet, copy elsewhere.
void AnalysisScreen::SetSendCaptions() {
    const bool share = Device::canShare();
    const char* keys[2][2] = {{"Analysis.CopyFen", "Copy FEN"}, {"Analysis.CopyPgn", "Copy PGN"}};
    const char* shareKeys[2][2] = {{"Analysis.ShareFen", "Share FEN"},
                                   {"Analysis.SharePgn", "Share PGN"}};
    for (int i = 0; i < 2; ++i)
        if (Node* caption = send_[i]->find("Caption"))
            if (Text* text = caption->getComponent<Text>()) {
                const auto& key = share ? shareKeys[i] : keys[i];
                text->setText(Get(key[0], key[1]));
                // Back to full size first, as an earlier and longer caption may have been shrunk.
                // The 186 is the button's width of 206 less the margin of 20 that Build uses too.
                text->setFontSize(30);
                UiKit::FitFont(*text, 186);
            }
}

// Sends the PGN or the FEN of the shown position through the share sheet, or to the clipboard
// where sharing is not possible or fails.
void AnalysisScreen::Send(bool pgn) {
    Node& button = *send_[pgn ? 1 : 0];
    Text* caption = button.find("Caption") ? button.find("Caption")->getComponent<Text>() : nullptr;
    const std::string text = pgn ? PgnText() : Fen();
    const std::string shown = caption ? caption->text() : std::string();
    // The share callback may run after Send has returned, so the text and captions are captured by
    // value. An empty text, which PgnText gives when no game can be recorded, is passed on as
    // nullopt instead of as something to copy.
    auto copy = [&button, caption, text, shown] {
        CopyFeedback::Copy(button, text.empty() ? std::nullopt : std::optional(text), shown,
                           [caption](const std::string& say) {
                               if (caption) caption->setText(say);
                           });
    };
    App* app = App::current();
    if (!app || !Device::canShare()) return copy();
    // A share sheet the player closed is an answer too; only a failure falls back to copying.
    app->device().shareText(Get("Analysis.Title", "Analysis board"), text,
                            [copy](Device::Shared shared) {
                                if (shared == Device::Shared::Failed) copy();
                            });
}

void AnalysisScreen::Edit() {
    // The position is about to be replaced or shown anew, and either way Show starts the analysis
    // again.
    analysis_->Stop();
    editor_->Open(Fen());
}

AnalysisScreen::~AnalysisScreen() {
    // A screen built later has taken over `instance` and the hooks; clearing them here would cut
    // off that newer screen.
    if (instance != this) return;
    instance = nullptr;
    // The hooks the scene set to open this screen go with it.
    ScreenSeams::OpenAnalysis = nullptr;
    ReplayScreen::OnAnalyse = nullptr;
}

bool AnalysisScreen::Open(const std::string& startFen, const std::vector<Move>& mainLine,
                          int shown) {
    // The whole line is tried on a board of its own before any member changes, so a line that does
    // not replay leaves the screen as it was.
    ChessMng chess;
    const int count = static_cast<int>(mainLine.size());
    if (!Replay(chess, startFen, mainLine, count)) {
        Log::warning("AnalysisScreen: the line from \"" + startFen + "\" does not replay");
        return false;
    }
    startFen_ = startFen;
    mainLine_ = mainLine;
    line_ = mainLine;
    // Keeps the cursor between the start and the end of the line: with 40 moves, 99 becomes 40 and
    // -1 becomes 0.
    cursor_ = std::clamp(shown, 0, count);
    message_->setText("");
    node().setActive(true);
    SetSendCaptions();
    Show();
    return true;
}

// Tries the text as a FEN first and as a PGN game second, and opens what it finds. Returns an
// empty string on success, else the message for the player, with the line shown before left
// untouched.
std::string AnalysisScreen::Load(const std::string& typed) {
    const std::size_t from = typed.find_first_not_of(" \t\r\n");
    // Trims both ends: in "  e4" plus a newline, `from` is 2 and the last kept character is at 3,
    // so 3 + 1 - 2 = 2 characters remain. Blank input has no first character and is handled apart,
    // as substr from npos would throw.
    const std::string text = from == std::string::npos
                                 ? ""
                                 : typed.substr(from, typed.find_last_not_of(" \t\r\n") + 1 - from);
    FenFault fault;
    ChessMng chess;
    if (chess.Accepts(text, fault) && chess.GameStart(text)) {
        // The FEN is written afresh from the board, so startFen_ holds the program's own form and
        // not the typed one.
        Open(chess.GenerateFEN(), {}, 0);
        return "";
    }
    // A placement with its ranks is meant as a FEN: what is wrong with it is said.
    const std::string first = text.substr(0, text.find(' '));
    // Eight ranks are parted by seven slashes.
    if (std::count(first.begin(), first.end(), '/') == 7) return GamesText::IllegalPosition(fault);
    const std::optional<PgnRecord> record = PgnRecord::Parse(text);
    // Words with neither a tag nor a move number are no game whose move went wrong.
    if (!record || (record->tags.empty() && text.find("1.") == std::string::npos))
        return Get("Analysis.NotPosition", "Not a FEN or a PGN game");
    FenFault startFault;
    // The start position is checked before the moves, so a bad FEN tag is reported as such and not
    // as a first move that cannot be played.
    if (!chess.Accepts(record->StartFen(), startFault))
        return GamesText::IllegalPosition(startFault);
    int badMove = -1;
    const std::optional<PgnRecord::Line> line = record->Replay(&badMove);
    if (badMove >= 0) {
        // Numbered as the game's own moves were, from the start position's move and side.
        const std::string start = record->StartFen();
        const bool blackFirst = start.find(" b ") != std::string::npos;
        // atoi gives 0 when the last field is no number, and max lifts that to move 1.
        const int firstMove = std::max(1, std::atoi(start.substr(start.rfind(' ') + 1).c_str()));
        // With Black to start at move 12, a bad first move has ply 1 and reads "12... ", the next
        // has ply 2 and reads "13. ". The added 1 stands for the White half of the first move.
        const int ply = badMove + (blackFirst ? 1 : 0);
        const std::string number = std::to_string(firstMove + ply / 2) +
                                   (ply % 2 == 0 ? ". " : "... ") + record->san[badMove];
        return Get("Analysis.BadMove", "Move {0} cannot be played in its position", {number});
    }
    if (!line || line->moves.empty()) return Get("Analysis.NotPosition", "Not a FEN or a PGN game");
    // The cursor goes to the end, so a loaded game opens on its last position.
    Open(line->fens.front(), line->moves, static_cast<int>(line->moves.size()));
    return "";
}

// Reports a fault on the screen's own message line, where LoadTyped uses the one in the load
// panel.
bool AnalysisScreen::OpenText(const std::string& text) {
    const std::string fault = Load(text);
    if (!fault.empty()) message_->setText(fault);
    return fault.empty();
}

// Stops the engine and closes the panels on top before hiding the screen. The line and cursor stay
// in memory until the next Open replaces them.
void AnalysisScreen::Close() {
    analysis_->Stop();
    CloseLoad();
    editor_->Close();
    node().setActive(false);
}

bool AnalysisScreen::IsOpen() const {
    return node().activeInHierarchy();
}

std::string AnalysisScreen::Fen() const {
    ChessMng chess;
    Replay(chess, startFen_, line_, cursor_);
    return chess.GenerateFEN();
}

// Writes the line up to the cursor; moves beyond it are left out because the board is replayed
// only that far.
std::string AnalysisScreen::PgnText() const {
    ChessMng chess;
    Replay(chess, startFen_, line_, cursor_);
    const std::optional<Pgn::Game> game = Pgn::Record(chess);
    if (!game) return "";
    std::string tags;
    // A PGN reader assumes the standard start position unless these two tags give another, and
    // would otherwise play the moves from the wrong board.
    if (game->startFen != ChessMng::DefaultPos)
        tags = "[SetUp \"1\"]\n[FEN \"" + game->startFen + "\"]\n\n";
    // The asterisk is PGN's result mark for a game without a result.
    return tags + Pgn::MoveText(*game, "*");
}

// A square can be picked when the side to move has a move from it in the shown position.
bool AnalysisScreen::CanPick(int square) const {
    ChessMng chess;
    return Replay(chess, startFen_, line_, cursor_) && !chess.GetMove(true, square).empty();
}

// Plays the move between two squares at the cursor, if the rules allow it, and shows the result.
// False leaves the line as it was.
bool AnalysisScreen::Play(int from, int to) {
    ChessMng chess;
    if (!Replay(chess, startFen_, line_, cursor_)) return false;
    for (const Move& move : chess.GetMove(true, from)) {
        // A promoting pawn has several moves between the same two squares. The queen is taken, in
        // either letter case, and the other pieces are passed over.
        if (move.to != to ||
            (move.promotion != 0 && move.promotion != 'q' && move.promotion != 'Q'))
            continue;
        // The line's own next move goes along it; another one starts a line of its own here.
        const bool alongLine = cursor_ < static_cast<int>(line_.size()) && line_[cursor_] == move;
        if (!alongLine) {
            // Drops the rest of the line before the new move: in e4 e5 Nf3 with the cursor at 1,
            // c5 leaves e4 c5, whereas e5 would just step on and keep Nf3. mainLine_ is not
            // touched, so BackToMainLine can still return.
            line_.resize(cursor_);
            line_.push_back(move);
        }
        ++cursor_;
        Show();
        return true;
    }
    return false;
}

void AnalysisScreen::TakeBack() {
    if (cursor_ == 0) return;
    // Only the cursor moves; the line keeps its later moves for Forward.
    --cursor_;
    Show();
}

void AnalysisScreen::Forward() {
    if (cursor_ >= static_cast<int>(line_.size())) return;
    ++cursor_;
    Show();
}

// Restores the opened line and stays at the last position both lines share. With main line e4 e5
// Nf3 and e4 c5 Nf3 on the board at cursor 3, one move is common, so the cursor goes to 1. A
// cursor already inside the common part keeps its place.
void AnalysisScreen::BackToMainLine() {
    int common = 0;
    while (common < static_cast<int>(std::min(line_.size(), mainLine_.size())) &&
           line_[common] == mainLine_[common])
        ++common;
    line_ = mainLine_;
    cursor_ = std::min(cursor_, common);
    Show();
}

// Brings the widgets in step with startFen_, line_ and cursor_, then points the engine at the new
// position. Whatever changes one of the three has to call this afterwards.
void AnalysisScreen::Show() {
    // A square picked before belongs to the old position.
    touch_->Clear();
    ChessMng chess;
    Replay(chess, startFen_, line_, cursor_);
    const std::string fen = chess.GenerateFEN();
    board_.Show(fen, startFen_, cursor_ > 0 ? line_[cursor_ - 1] : Move::Empty, Move::Empty);
    std::string text;
    ChessMng walk;
    walk.GameStart(startFen_);
    for (int i = 0; i < static_cast<int>(line_.size()); ++i) {
        // Shows up to four moves ending with the current one and three after it: at cursor 10
        // these are indexes 6 to 12, with index 9 in brackets. At cursor 0 nothing is bracketed.
        if (i >= cursor_ - 4 && i < cursor_ + 3) {
            const std::string san = Pgn::San(walk, line_[i]);
            text += (i == cursor_ - 1 ? "[" + san + "]" : san) + " ";
        }
        // Runs for moves outside the window as well, because San needs the board as it stands just
        // before its move.
        walk.ExecuteMove(line_[i], false);
    }
    moves_->setText(text);
    message_->setText("");
    // Forgets the version drawn last, so ShowAnalysis does not return early and leave the old
    // position's lines standing.
    shownVersion_ = -1;
    // No move for the side to move means mate or stalemate, which leaves the engine nothing to
    // search.
    if (chess.GetMove(true, -1).empty()) {
        analysis_->Stop();
        shownVersion_ = analysis_->Version();  // nothing more comes
        for (Text* line : lines_) line->setText("");
        barText_->setText("");
        message_->setText(Get("Analysis.Over", "The game is over in this position"));
        return;
    }
    analysis_->Start(fen);
    ShowAnalysis();
}

std::string AnalysisScreen::LineText(int k) const {
    return lines_[k]->text();
}

std::string AnalysisScreen::Message() const {
    return message_->text();
}

// Draws the engine's latest snapshot: its lines in SAN, the score and the bar. Cheap to call
// often, as it returns at once when nothing changed.
void AnalysisScreen::ShowAnalysis() {
    const int version = analysis_->Version();
    const bool fetching = engine::UciTransport::Fetching();
    // Loading the engine can begin or end without a new version, yet it changes the waiting text,
    // so both are compared.
    if (version == shownVersion_ && fetching == shownFetching_) return;
    shownVersion_ = version;
    shownFetching_ = fetching;
    const engine::LiveAnalysis::Snapshot snapshot = analysis_->Read();
    // No lines while the analysis is not running means none are coming. With it running, the loop
    // below shows a waiting text instead.
    if (!analysis_->Available() || (snapshot.lines.empty() && !snapshot.running)) {
        lines_[0]->setText(
            engine::UciTransport::FetchedOnFirstUse
                ? Get("Analysis.EngineFailed",
                      "The engine could not be loaded (offline?): no analysis")
                : Get("Analysis.NoEngine", "Stockfish is not installed: no analysis"));
        return;
    }
    // The side comes from the snapshot's own FEN, the position these scores were made for, and not
    // from the cursor.
    const bool whiteToMove = snapshot.fen.find(" w ") != std::string::npos;
    for (int k = 0; k < engine::LiveAnalysis::Lines; ++k) {
        if (k >= static_cast<int>(snapshot.lines.size())) {
            const std::string waiting = fetching
                                            ? Get("Analysis.Loading", "Loading the engine…")
                                            : Get("Analysis.Thinking", "Stockfish is thinking...");
            lines_[k]->setText(k == 0 ? waiting : "");
            continue;
        }
        const engine::AnalysisLine& line = snapshot.lines[k];
        std::string text = ScoreText(line, whiteToMove) + "  ";
        ChessMng chess;
        chess.GameStart(snapshot.fen);
        for (int i = 0; i < std::min<int>(ShownPlies, line.pv.size()); ++i) {
            // Engine moves arrive as UCI text, so each is matched against the legal moves to get a
            // Move that San can write. `found` points into `legal` and is valid for this pass
            // only.
            const Move* found = nullptr;
            const std::vector<Move> legal = chess.GetMove(true, -1);
            for (const Move& move : legal)
                if (engine::UciText(move) == line.pv[i]) found = &move;
            // A move that does not fit the position ends the text there; the moves before it stay.
            if (!found) break;
            text += Pgn::San(chess, *found) + " ";
            chess.ExecuteMove(*found, false);
        }
        lines_[k]->setText(text);
    }
    // Until the first line arrives, the bar keeps its last value and does not jump to the middle.
    if (snapshot.lines.empty()) return;
    const engine::AnalysisLine& best = snapshot.lines.front();
    const int side = whiteToMove ? 1 : -1;
    // A mate counts as 10000 centipawns for the side that gives it, which fills or empties the
    // bar. Black to move with mate in 2 gives -10000, so White's share is practically 0.
    const int cp = best.mate ? (*best.mate > 0 ? side : -side) * 10000 : side * best.centipawns;
    const float share = static_cast<float>(ReviewAccuracy::WinPercent(cp) / 100);
    barWhite_->sizeDelta.x = BarWidth * share;
    // The box is placed by its centre, so it shifts as it grows to keep its left edge on the
    // bar's: a share of 0.75 is 480 wide around -80, from -320 to 160.
    barWhite_->anchoredPosition.x = -BarWidth / 2 + BarWidth * share / 2;
    barText_->setText(ScoreText(best, whiteToMove) + "  " +
                      Get("Analysis.Depth", "depth {0}", {std::to_string(snapshot.depth)}));
}

void AnalysisScreen::onUpdate(float) {
    ShowAnalysis();
}

// Asks for ten updates a second while the engine runs and lets the screen rest otherwise.
double AnalysisScreen::nextUpdateIn() const {
    return analysis_->Read().running ? 0.1 : kIdle;
}

// Also covers the screen being hidden by something other than Close, so the engine does not go on
// searching unseen.
void AnalysisScreen::onDisable() {
    analysis_->Stop();
}
