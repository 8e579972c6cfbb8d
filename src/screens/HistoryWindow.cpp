/*
 * Builds the move log window and turns moves into lines of that log. Build makes a scrolling list
 * and hands it to the game page with a factory for its lines, so it is the page that fills the
 * window. ShowGameLog goes the other way: it works out number, notation and captured piece and
 * passes them to the board or the page.
 */
#include "screens/HistoryWindow.h"

#include "board/BoardUIMng.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "rules/ChessMng.h"
#include "screens/CopyPgnButton.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

void HistoryWindow::onStart() {
    chessMng = &ChessMng::Instance();
}

void HistoryWindow::ShowGameLog(const Move& move, const std::string& moveIndex) {
    if (BoardUIMng* board = BoardUIMng::Instance()) board->ShowGameLog(move, moveIndex);
}

void HistoryWindow::ShowGameLog(const Move& move) {
    ChessMng& chess = ChessMng::Instance();
    const std::string index = chess.Turn ? std::string() : std::to_string(chess.Round);
    GamePageMng* page = GamePageMng::Instance();
    // Without a game page there is no log to write to, so the move is dropped.
    if (!page) return;
    const std::string text = chess.MoveToSan(move);
    if (BoardUIMng::LogsCapture(move)) {
        // When the target square is empty, as it is before an en passant capture, the captured
        // piece's letter comes from the move itself.
        const Piece* target = chess.Board[move.to];
        page->ShowLog(move.color, index, move.Piece, target ? target->Type : move.CapturePiece,
                      text);
    } else {
        page->ShowLog(move.color, index, move.Piece, text);
    }
}

HistoryWindow& HistoryWindow::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "HistoryWindow");
    auto& window = root.addComponent<HistoryWindow>();
    Image& backdrop = UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& content = UiKit::LightCard(root, "Popup", {0, -60}, {600, 720});
    window.Attach(&backdrop, content.addComponent<CanvasGroup>(), WindowTimings::History);
    UiKit::Ribbon(content, UiText::Caption("History.Title", "Moves"), 330);

    Node& view = UiKit::Box(content, "LogView", {0, 10}, {520, GamePageMng::VisibleHeight});
    auto& clip = view.addComponent<Image>();
    // A clear colour lets the card show through the view.
    clip.color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& list = view.addChild("MoveLogContent");
    // Anchor and pivot both sit at the top centre, so the list grows downwards from the view's
    // upper edge as its height increases.
    list.anchorMin = list.anchorMax = {0.5f, 1};
    list.pivot = {0.5f, 1};
    list.sizeDelta = {520, -GamePageMng::FirstLine};
    scroll.content = &list;

    // The game page must already exist when the window is built. From here on it holds a pointer
    // to this list, so the list must live as long as the page writes to it.
    GamePageMng& page = *GamePageMng::Instance();
    page.MoveLogContent = &list;
    page.MoveLogTemplate = [](Node& parent) -> MoveLogCtrl& { return MoveLogCtrl::Create(parent); };

    Node& close =
        UiKit::TextButton(content, "CloseBtn", {140, -300}, {260, 92}, "Blue",
                          UiText::Caption("More.Close", "Close"), [&window] { window.Close(); });
    // Both buttons, close and copy, are handed to the popup as well as placed on the card.
    window.AddButton(close);
    window.AddButton(CopyPgnButton::Build(content, {-140, -300}, {260, 92}));
    // Built inactive, so it stays out of sight until it is opened.
    root.setActive(false);
    return window;
}
