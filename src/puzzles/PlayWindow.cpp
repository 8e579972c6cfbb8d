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
    if (!Obj) return node().setActive(true);
    FamilyShow(*Obj, startedYPos, Timing);
}

void PlayWindow::BtnClick(int numb) {
    SoundManager::Instance().playSfx(0);
    // A level that cannot be played is refused before anything is stored or faded.
    const bool play = numb != 0 && PuzzleGame::ReadLevel(levelNumb - 1).has_value();
    if (numb != 0 && !play) PuzzleGame::AlertUnreadable();
    hide(play, numb);
}

void PlayWindow::hide(bool startGame, int pressed) {
    auto launch = [this, startGame] {
        if (!startGame) return;
        const int index = levelNumb - 1;
        PuzzleGame::Launch([this, index] { LoadLocalChallenge(index); });
    };
    // The home screen's menu goes as the window does.
    auto fadeMenu = [this, startGame] {
        if (!startGame || !Menu) return;
        tween::fade(*Menu, 0, 0.5f).onComplete([this] { Menu->node().setActive(false); });
    };
    if (!Obj) {
        launch();
        node().setActive(false);
        return fadeMenu();
    }
    FamilyHide(*Obj, startedYPos, pressed, Timing, launch, fadeMenu);
}

void PlayWindow::LoadLocalChallenge(int index) {
    PuzzleGame::Start(index, levelNumb);
}
