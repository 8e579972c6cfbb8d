/*
 * Passes the board screen's requests to the static hooks and supplies a fallback where a hook is
 * empty: the plain game type, nothing for the settings, and a restart of the board for the rest.
 */
#include "board/ScreenSeams.h"

#include "board/BoardUIMng.h"
#include "state/GameData.h"

namespace {

// Does nothing without a board or while a game is playing, so a running game is not thrown away.
void defaultNewGame() {
    BoardUIMng* board = BoardUIMng::Instance();
    if (board && GameData::Instance().GameState != GameState::Playing)
        board->RestartWithCurrentSettings();
}

}  // namespace

ScreenSeams::Hooks ScreenSeams::hooks;

ScreenSeams::GameType ScreenSeams::gameType() {
    return hooks.CurrentGameType ? hooks.CurrentGameType() : GameType::SimpleMode;
}

void ScreenSeams::newGameWindow() {
    if (hooks.ShowNewGameWindow) return hooks.ShowNewGameWindow();
    defaultNewGame();
}

void ScreenSeams::home() {
    if (hooks.ShowHome) return hooks.ShowHome();
    defaultNewGame();
}

void ScreenSeams::puzzleMap() {
    if (hooks.ShowPuzzleMap) return hooks.ShowPuzzleMap();
    defaultNewGame();
}

void ScreenSeams::settings() {
    if (hooks.ShowSettings) hooks.ShowSettings();
}
