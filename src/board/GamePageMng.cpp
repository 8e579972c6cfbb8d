/*
 * Answers the buttons around the board and keeps the move log in step with the game. A running
 * search owns the live board, so an undo during one first ends the search and restores the
 * backups, and log icons are then read from the backup history. GameLogStack matches the move
 * history from the newest end backwards. curHeight is the log's shared write position: a White
 * entry lowers it by one line, and taking that entry back raises it again.
 */
#include "board/GamePageMng.h"

#include "board/ScreenSeams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/ChessAIMng.h"
#include "board/AskPanel.h"
#include "board/BoardUIMng.h"
#include "board/MoveLogCtrl.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/Settings.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

GamePageMng::GamePageMng() {
    instance = this;
}

GamePageMng::~GamePageMng() {
    // A newer page may have put itself in instance already; the older one must then leave it
    // alone.
    if (instance == this) instance = nullptr;
}

void GamePageMng::onStart() {
    // Entries can be added before the start, and their write position must survive it.
    if (GameLogStack.empty()) curHeight = FirstLine;
}

void GamePageMng::ClickTheme() {
    SoundManager::Instance().playSfx(0);
    // Themes count from 1 and wrap: with a ThemeCount of 4, theme 3 gives 3 % 4 + 1 = 4, and theme
    // 4 gives 4 % 4 + 1 = 1.
    Settings::SetTheme(GameData::Instance().Theme % Config::ThemeCount + 1);
    ShowThemeName();
}

void GamePageMng::ShowThemeName() {
    using namespace platform;
    const int theme = GameData::Instance().Theme;
    static constexpr const char* fallbacks[] = {"Classic", "Wood", "Neon", "Standing"};
    // Only the fallback's index is clamped, so an out-of-range theme cannot read past the array;
    // the text key keeps the number as stored.
    const std::string name = UiText::Extra("Pieces." + std::to_string(theme),
                                           fallbacks[std::clamp(theme, 1, Config::ThemeCount) - 1]);
    if (!themeName) {
        // Above the buttons, over the lower ranks: where the eye is when the button was pressed.
        themeName = &UiKit::Box(node(), "ThemeName", {0, 0}, {360, 64});
        themeName->anchorMin = themeName->anchorMax = {0.5f, 0};
        themeName->anchoredPosition = {0, 230};
        auto& pill = themeName->addComponent<RoundedRect>();
        pill.setRadii(32);
        pill.color = Color{0.05f, 0.06f, 0.10f, 0.9f};
        // The pill lies over the board, so neither it nor its group may catch touches meant for
        // what is under it.
        pill.raycastTarget = false;
        UiKit::Label(UiKit::Fill(*themeName, "Caption"), "", 30, UiKit::Light, true);
        themeName->addComponent<CanvasGroup>().blocksRaycasts = false;
    }
    themeName->setAsLastSibling();
    themeName->setActive(true);
    if (Node* caption = themeName->find("Caption")) caption->getComponent<Text>()->setText(name);
    CanvasGroup& group = *themeName->getComponent<CanvasGroup>();
    // A fade from an earlier press may still be waiting out its delay; left alive, it would hide
    // the new name too soon.
    tween::kill(*themeName, false);
    group.alpha = 1;
    tween::fade(group, 0, 0.3f).setDelay(1.2f).onComplete([this] {
        if (themeName) themeName->setActive(false);
    });
}

void GamePageMng::ClickSettingPanel() {
    SoundManager::Instance().playSfx(0);
    ScreenSeams::settings();
}

void GamePageMng::ClickGameMenu() {
    SoundManager::Instance().playSfx(0);
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->ShowGameMenu();
}

void GamePageMng::ClickHint() {
    if (GameData::Instance().GameState != GameState::Playing) return;
    SoundManager::Instance().playSfx(0);
    BoardUIMng* board = BoardUIMng::Instance();
    if (!board) return;
    board->GetHint();
    // The hint's search starts at once when the board accepts the request.
    if (board->hintThinking() && GameData::Instance().IsChallenge &&
        ScreenSeams::hooks.PuzzleHintShown)
        ScreenSeams::hooks.PuzzleHintShown();
}

// Takes back one half-move in the rules first, then on screen with the move they return. Callers
// have already checked that the board exists and that History is not empty.
void GamePageMng::TakeBackOne() {
    BoardUIMng& board = *BoardUIMng::Instance();
    ChessMng& chess = ChessMng::Instance();
    board.ClearRange();
    const Move move = chess.UndoMove();
    board.UndoShowMove(move);
}

void GamePageMng::ClickUndo() {
    GameData& data = GameData::Instance();
    BoardUIMng* board = BoardUIMng::Instance();
    if (!board) return;
    // An ended game returns to Playing before its take-back, and its pending or open result panel
    // goes away. A resigned game stays ended.
    if (data.GameState == GameState::GameEnd) {
        if (board->Resigned()) return;
        data.GameState = GameState::Playing;
        board->CancelGameEnd();
    }
    if (data.GameState != GameState::Playing) return;
    // History cannot be read here while the search runs, so the undo goes on in a sequence that
    // can wait for the search over several frames.
    if (ChessAIMng::Instance().thinking.load(std::memory_order_acquire)) {
        startSequence(ComputeThinkingUndo());
        SoundManager::Instance().playSfx(8);
        return;
    }
    if (ChessMng::Instance().History.empty()) return;
    // A computer move that was about to be asked for belongs to the position being taken back.
    board->StopComputerTurn();
    TakeBackToPersonsTurn();
    board->ChangePlayer();
    board->SaveAfterMove();
    SoundManager::Instance().playSfx(8);
}

void GamePageMng::TakeBackToPersonsTurn() {
    const GameData& data = GameData::Instance();
    ChessMng& chess = ChessMng::Instance();
    TakeBackOne();
    // With the person as White after 1. e4 e5, taking back e5 leaves the computer to move, so e4
    // goes too. If the computer was still to answer e4, one take-back is enough. The empty test
    // stops at the starting position when the computer made the first move.
    if (data.IsOnePlayer && data.CurPlayer() != data.PlayerColor() && !chess.History.empty())
        TakeBackOne();
}

Sequence GamePageMng::ComputeThinkingUndo() {
    ChessAIMng& ai = ChessAIMng::Instance();
    // With no move to take back, the search is left running.
    if (ai.HistoryBackup.empty()) co_return;
    // The order matters: ask the search to quit, wait frame by frame until it has stopped
    // thinking, join it, and only then restore the live board. ForceQuit is lowered last, when no
    // search is left that could miss it.
    ai.ForceQuit = true;
    BoardUIMng* board = BoardUIMng::Instance();
    if (board) board->StopComputerTurn();
    while (ai.thinking.load(std::memory_order_acquire)) co_await platform::nextFrame();
    ai.JoinSearch();
    ai.RestoreBoardFromBackups();
    ai.ForceQuit = false;
    if (!board) co_return;
    // The clocks change by the take-backs alone, as in an undo with no search running.
    if (!ChessMng::Instance().History.empty()) {
        TakeBackToPersonsTurn();
        board->ChangePlayer();
    }
    board->SaveAfterMove();
}

MoveLogCtrl& GamePageMng::AddEntry(bool color, const std::string& log, std::string& shown) {
    shown = log;
    // The entry shows the piece as an icon, so its letter is dropped: "Nf3" becomes "f3", while
    // "e4", "O-O" and the pawn move "bxc3" stay whole.
    if (!shown.empty() && std::strchr("BKNPQR", shown[0])) shown.erase(0, 1);
    MoveLogCtrl& entry = MoveLogTemplate(*MoveLogContent);
    Node& rect = entry.node();
    // The first White entry sits at -35 and moves curHeight to -85, making the content 85 high.
    // Black's reply adds 50 back and lands at -35, on the same line.
    if (color) {
        rect.anchoredPosition = {WhiteX, curHeight};
        curHeight -= LineHeight;
        MoveLogContent->sizeDelta.y = std::fabs(curHeight);
    } else {
        rect.anchoredPosition = {BlackX, curHeight + LineHeight};
    }
    ScrollToNewest();
    return entry;
}

void GamePageMng::ShowLog(bool color, const std::string& moveIndex, char piece1,
                          const std::string& log) {
    std::string shown;
    MoveLogCtrl& entry = AddEntry(color, log, shown);
    entry.ShowLog(moveIndex, color, piece1, shown);
    GameLogStack.push_back(&entry);
}

void GamePageMng::ShowLog(bool color, const std::string& moveIndex, char piece1, char piece2,
                          const std::string& log) {
    std::string shown;
    MoveLogCtrl& entry = AddEntry(color, log, shown);
    entry.ShowLog(moveIndex, color, piece1, piece2, shown);
    GameLogStack.push_back(&entry);
}

void GamePageMng::ScrollToNewest() {
    if (!MoveLogContent) return;
    const float height = std::fabs(curHeight);
    // Eight lines give a height of 435, which fits in 480 and needs no scroll; nine give 485 and
    // scroll by 5.
    MoveLogContent->anchoredPosition.y = height > VisibleHeight ? height - VisibleHeight : 0;
}

void GamePageMng::DeleteLastLog() {
    if (GameLogStack.empty()) return;
    GameLogStack.back()->node().destroy();
    GameLogStack.pop_back();
    // This reads the side to move after the take-back. White to move means the removed entry had
    // opened the line, so the line is given up; a removed Black reply leaves White's entry in
    // place.
    if (GameData::Instance().CurPlayer()) {
        curHeight += LineHeight;
        MoveLogContent->sizeDelta.y = std::fabs(curHeight);
    }
    ScrollToNewest();
}

MoveLogSink GamePageMng::Sink() {
    return {.clear =
                [] {
                    if (GamePageMng* page = Instance()) page->DeleteAllLog();
                },
            .dropLast =
                [] {
                    if (GamePageMng* page = Instance()) page->DeleteLastLog();
                },
            .add =
                [](const MoveLogSink::Line& line) {
                    GamePageMng* page = Instance();
                    if (!page) return;
                    // A zero `taken` means no capture and picks the form with one piece icon.
                    if (line.taken)
                        page->ShowLog(line.white, line.number, line.piece, line.taken, line.text);
                    else
                        page->ShowLog(line.white, line.number, line.piece, line.text);
                },
            .refresh =
                [] {
                    if (GamePageMng* page = Instance()) page->UpdateLogUI();
                }};
}

void GamePageMng::DeleteAllLog() {
    for (MoveLogCtrl* entry : GameLogStack) entry->node().destroy();
    GameLogStack.clear();
    curHeight = FirstLine;
    if (!MoveLogContent) return;
    MoveLogContent->sizeDelta.y = std::fabs(FirstLine);
    MoveLogContent->anchoredPosition = {0, 0};
}

void GamePageMng::UpdateLogUI() {
    if (GameLogStack.empty()) return;
    ChessAIMng& ai = ChessAIMng::Instance();
    const bool searching = ai.thinking.load(std::memory_order_acquire);
    std::vector<Move> moves;  // newest first
    if (searching) {
        // HistoryBackup is already newest first, while the live history is oldest first and has to
        // be walked backwards.
        for (const HistoryMove& h : ai.HistoryBackup) moves.push_back(h.move);
    } else {
        const auto& history = ChessMng::Instance().History;
        for (auto it = history.rbegin(); it != history.rend(); ++it) moves.push_back(it->move);
    }
    // Pairing starts at the newest end, and the shorter list sets the count, so a log and a
    // history of different lengths stay within bounds.
    const size_t count = std::min(moves.size(), GameLogStack.size());
    for (size_t k = 0; k < count; ++k) {
        MoveLogCtrl& entry = *GameLogStack[GameLogStack.size() - 1 - k];
        const Move& move = moves[k];
        if (entry.Piece1) MoveLogCtrl::SetIcon(*entry.Piece1, move.Piece, move.color);
        if (entry.Piece2 && BoardUIMng::LogsCapture(move))
            MoveLogCtrl::SetIcon(*entry.Piece2, move.CapturePiece, !move.color);
    }
}

namespace {

// Without an AskPanel the action runs at once, as if the answer were yes, so the button still
// works.
void ask(std::string text, std::string yes, std::function<void()> onYes) {
    PanelUIMng* panels = PanelUIMng::Instance();
    if (AskPanel* panel = panels ? panels->Find<AskPanel>() : nullptr)
        panel->Show(AskPanel::Question{std::move(text), std::move(yes), std::move(onYes)});
    else
        onYes();
}

}  // namespace

void GamePageMng::ClickResign() {
    if (GameData::Instance().GameState != GameState::Playing) return;
    SoundManager::Instance().playSfx(0);
    ask(UiText::Extra("Ask.Resign", "Resign this game?"), UiText::Extra("Resign", "Resign"), [] {
        // The board is looked up when the answer comes, since it may have gone while the question
        // was open.
        if (BoardUIMng* board = BoardUIMng::Instance()) board->Resign();
    });
}

void GamePageMng::ClickNewGame() {
    SoundManager::Instance().playSfx(0);
    AskBeforeNewGame([] {
        if (BoardUIMng* board = BoardUIMng::Instance()) board->RestartWithCurrentSettings();
    });
}

void GamePageMng::AskBeforeNewGame(std::function<void()> go) {
    // The log, not the rules' history: the search may own the board now.
    const bool running =
        GameData::Instance().GameState == GameState::Playing && !GameLogStack.empty();
    // A game with no logged move has nothing to lose, so it is replaced without a question.
    if (!running) return go();
    ask(UiText::Extra("Ask.NewGame", "Leave this game and start a new one? It will count as lost."),
        UiText::Extra("NewGame", "New Game"), std::move(go));
}

void GamePageMng::ClickResult() {
    SoundManager::Instance().playSfx(0);
    if (BoardUIMng* board = BoardUIMng::Instance()) board->ShowResultAgain();
}
