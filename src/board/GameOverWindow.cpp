/*
 * Opens and closes a popup frame: with an object to move, both calls animate it using the stored
 * start height; without one, opening only activates the node, and closing plays the sound and
 * presses the button.
 */
#include "board/GameOverWindow.h"

#include "board/ScreenSeams.h"
#include "platform/scene/Node.h"
#include "ui/SoundManager.h"

void GameOverWindow::show() {
    if (!Obj) return node().setActive(true);
    FamilyShow(*Obj, startedYPos, Timing);
}

void GameOverWindow::hide(std::function<void()> hidden, bool thenNewGame) {
    if (!Obj) {
        // Nothing to animate: the sound and the press as a closing has them.
        SoundManager::Instance().playSfx(0);
        return PressButton(0, Timing);
    }
    FamilyHide(*Obj, startedYPos, 0, Timing, [hidden = std::move(hidden), thenNewGame] {
        if (thenNewGame && ScreenSeams::gameType() == ScreenSeams::GameType::SimpleMode)
            ScreenSeams::newGameWindow();
        if (hidden) hidden();
    });
}
