#include "screens/HistoryWindow.h"

#include "board/BoardUIMng.h"
#include "board/GamePageMng.h"
#include "rules/ChessMng.h"

const WindowTiming HistoryWindow::Timing{};

HistoryWindow::HistoryWindow() {
    instance = this;
}

HistoryWindow::~HistoryWindow() {
    if (instance == this) instance = nullptr;
}

void HistoryWindow::onStart() {
    chessMng = &ChessMng::Instance();
}

void HistoryWindow::show() {
    if (Popup) FamilyShow(*Popup, startedYPos, Timing);
}

void HistoryWindow::hide() {
    if (Popup) FamilyHide(*Popup, startedYPos, 0, Timing);
}

void HistoryWindow::ShowGameLog(const Move& move, const std::string& moveIndex) {
    if (BoardUIMng* board = BoardUIMng::Instance()) board->ShowGameLog(move, moveIndex);
}

void HistoryWindow::ShowGameLog(const Move& move) {
    ChessMng& chess = ChessMng::Instance();
    const std::string index = chess.Turn ? std::string() : std::to_string(chess.Round);
    GamePageMng* page = GamePageMng::Instance();
    if (!page) return;
    const std::string text = chess.MoveToSan(move);
    if (BoardUIMng::Takes(move)) {
        const Piece* target = chess.Board[move.to];
        page->ShowLog(move.color, index, move.Piece, target ? target->Type : move.CapturePiece,
                      text);
    } else {
        page->ShowLog(move.color, index, move.Piece, text);
    }
}
