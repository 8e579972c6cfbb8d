#include "board/GameOverWindow.h"

#include "platform/scene/Node.h"
#include "ui/SoundManager.h"

void GameOverWindow::show() {
    if (!Obj) return node().setActive(true);
    FamilyShow(*Obj, startedYPos, Timing);
}

void GameOverWindow::hide(std::function<void()> hidden) {
    if (!Obj) {
        // Nothing to animate: the sound and the press as a closing has them.
        SoundManager::Instance().playSfx(0);
        return PressButton(0, Timing);
    }
    // Whatever comes next (a rematch, the new-game window, home) is the button's to start: a
    // window opened here would cover the game a button had just started.
    FamilyHide(*Obj, startedYPos, 0, Timing, [hidden = std::move(hidden)] {
        if (hidden) hidden();
    });
}
