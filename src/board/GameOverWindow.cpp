#include "board/GameOverWindow.h"

#include "board/ScreenSeams.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/SoundManager.h"

using namespace platform;

void GameOverWindow::show() {
    node().setActive(true);
    if (!Obj) return;
    Node& content = Obj->node();
    tween::kill(content);
    startedYPos = content.localPosition().y;
    Obj->alpha = 0;
    if (Window) {
        tween::kill(Window->node());
        Window->setAlpha(0);
        tween::fade(*Window, 1, 0.4f).onComplete([this, &content] {
            tween::fade(*Obj, 1, 0.4f);
            tween::localMoveY(content, 0, 0.5f).setEase(Ease::OutCirc);
        });
    }
}

void GameOverWindow::hide(std::function<void()> hidden, bool thenNewGame) {
    SoundManager::Instance().playSfx(0);
    if (!Btn.empty() && Btn[0]) {
        Node& button = *Btn[0];
        tween::scale(button, click, 0.1f).onComplete([&button] {
            tween::scale(button, Vec2{1, 1}, 0.2f);
        });
    }
    if (!Obj) return;
    Node& content = Obj->node();
    tween::kill(content);
    if (Window) tween::fade(*Window, 0, 0.4f);
    tween::fade(*Obj, 0, 0.25f);
    tween::localMoveY(content, startedYPos, 0.25f)
        .onComplete([this, hidden = std::move(hidden), thenNewGame] {
            if (thenNewGame && ScreenSeams::gameType() == ScreenSeams::GameType::SimpleMode)
                ScreenSeams::newGameWindow();
            node().setActive(false);
            if (hidden) hidden();
        });
}
