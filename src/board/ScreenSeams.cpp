/*
 * Runs the hook set for a change of screen or, without one, a fallback: the new-game, home and
 * puzzle-map calls share defaultNewGame, settings does nothing, and gameType answers SimpleMode.
 */
#include "board/ScreenSeams.h"

#include "board/BoardUIMng.h"
#include "state/GameData.h"

namespace {

// Does nothing without a board or while the state is Playing.
void defaultNewGame() {
    BoardUIMng* board = BoardUIMng::Instance();
    if (board && GameData::Instance().GameState != GameState::Playing)
        board->RestartWithCurrentSettings();
}

}  // namespace

ScreenSeams::GameType ScreenSeams::gameType() {
    return CurrentGameType ? CurrentGameType() : GameType::SimpleMode;
}

void ScreenSeams::newGameWindow() {
    if (ShowNewGameWindow) return ShowNewGameWindow();
    defaultNewGame();
}

void ScreenSeams::home() {
    if (ShowHome) return ShowHome();
    defaultNewGame();
}

void ScreenSeams::puzzleMap() {
    if (ShowPuzzleMap) return ShowPuzzleMap();
    defaultNewGame();
}

void ScreenSeams::settings() {
    if (ShowSettings) ShowSettings();
}
