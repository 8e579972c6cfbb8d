#include "puzzles/PlayWindow.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzleGame.h"
#include "ui/SoundManager.h"

using namespace platform;

PlayWindow::PlayWindow() {
    instance = this;
}

PlayWindow::~PlayWindow() {
    if (instance == this) instance = nullptr;
}

void PlayWindow::show(int level) {
    levelNumb = level;
    if (LvlTxt)
        LvlTxt->setText(PuzzleGame::Text("Puzzle.Level", "Level :") + " " + std::to_string(level));
    if (KindTxt) {
        const std::optional<std::string> fen = PuzzleGame::ReadLevel(level - 1);
        KindTxt->setText(
            fen ? PuzzleGame::Text("Puzzle.MateIn", "White to move: mate in {0}",
                                   {std::to_string(PuzzleGame::MovesOf(*fen, level - 1))})
                : "");
    }
    node().setActive(true);
    if (!Obj) return;
    Node& panel = Obj->node();
    tween::kill(panel);
    startedYPos = panel.localPosition().y;
    Obj->alpha = 0;
    if (Window) {
        tween::kill(Window->node());
        Window->setAlpha(0);
        tween::fade(*Window, 1, 0.4f);
    }
    tween::fade(*Obj, 1, 0.4f).setDelay(0.4f);
    tween::localMoveY(panel, 0, 0.15f).setDelay(0.4f).setEase(Ease::OutSine);
}

void PlayWindow::BtnClick(int numb) {
    SoundManager::Instance().playSfx(0);
    // A level that cannot be played is refused before anything is stored or faded.
    const bool play = numb != 0 && PuzzleGame::ReadLevel(levelNumb - 1).has_value();
    if (numb != 0 && !play) PuzzleGame::AlertUnreadable();
    auto close = [this, play] {
        hide(play);
        if (play && Menu) {
            tween::fade(*Menu, 0, 0.5f).onComplete([this] { Menu->node().setActive(false); });
        }
    };
    if (numb < 0 || numb >= static_cast<int>(Btn.size()) || !Btn[numb]) return close();
    Node& button = *Btn[numb];
    tween::kill(button);
    tween::scale(button, click, 0.1f).onComplete([&button, close] {
        tween::scale(button, Vec2{1, 1}, 0.1f).onComplete(close);
    });
}

void PlayWindow::hide(bool startGame) {
    auto done = [this, startGame] {
        if (startGame) {
            const int index = levelNumb - 1;
            PuzzleGame::Launch([this, index] { LoadLocalChallenge(index); });
        }
        node().setActive(false);
    };
    if (!Obj) return done();
    Node& panel = Obj->node();
    tween::kill(panel);
    if (Window) tween::fade(*Window, 0, 0.4f);
    tween::fade(*Obj, 0, 0.25f);
    tween::localMoveY(panel, startedYPos, 0.15f).setEase(Ease::InSine).onComplete(done);
}

void PlayWindow::LoadLocalChallenge(int index) {
    PuzzleGame::Start(index, levelNumb);
}
