/*
 * Shows a map level's number and move count and, on play, starts that level from its file, which
 * is numbered one lower. Build wires the buttons, show fills the texts and opens the window,
 * BtnClick checks the file, and hide passes what should follow to FamilyHide as callbacks.
 * overBoard_ carries from show to hide whether the window was opened on the board, which decides
 * where a close or a start leads.
 */
#include "puzzles/PlayWindow.h"

#include "board/ScreenSeams.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzlePage.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

PlayWindow& PlayWindow::Build(Node& page) {
    // Over the screen's other windows, so its backdrop also covers the home footer.
    Node* overlay = nullptr;
    // Walks from the page up through its ancestors and stops at the first where "Panels" is found;
    // without one the page itself becomes the parent.
    for (Node* n = &page; n && !overlay; n = n->parent()) overlay = n->find("Panels");
    Node& root = UiKit::Fill(overlay ? *overlay : page, "PlayWindow");
    auto& window = root.addComponent<PlayWindow>();
    Image& backdrop = UiKit::Backdrop(root);
    Node& card = WindowKit::PlainCard(root, "Obj", {0, -80}, {560, 560});
    window.Attach(&backdrop, card.addComponent<CanvasGroup>(), WindowTimings::Play);
    window.LvlTxt = &WindowKit::PlainRibbon(card, "", 260);
    Node& medal = UiKit::Box(card, "Medal", {0, 90}, {170, 170});
    UiKit::Picture(medal, PuzzlePage::MapPictures, "Level_Current");
    Node& medalText = UiKit::Box(medal, "Icon", {0, 6}, {120, 120});
    UiKit::Picture(medalText, UiKit::Icons, "Icon_Puzzle");
    Node& kind = UiKit::Box(card, "Kind", {0, -50}, {480, 80});
    window.KindTxt = &UiKit::Label(kind, "", 30, UiKit::Ink, true);
    window.KindTxt->setWrap(true);
    Node& close = UiKit::IconButton(card, "PuzzleCloseBtn", {236, 250}, "Red", "Icon_Close", "",
                                    [&window] { window.BtnClick(0); });
    Node& play = UiKit::TextButton(card, "PuzzlePlayBtn", {0, -180}, {300, 104}, "Green",
                                   PuzzleGame::Text("Puzzle.Play", "Play"),
                                   [&window] { window.BtnClick(1); });
    window.AddButton(close);
    window.AddButton(play);
    // The back key closes it as its close button does.
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(root, [&window] { window.BtnClick(0); });
    root.setActive(false);
    return window;
}

void PlayWindow::show(int level, bool overBoard) {
    levelNumb = level;
    overBoard_ = overBoard;
    if (LvlTxt)
        LvlTxt->setText(PuzzleGame::Text("Puzzle.Level", "Level :") + " " + std::to_string(level));
    if (KindTxt) {
        // An unreadable file leaves the kind empty and the window still opens; pressing play then
        // raises the alert.
        const std::optional<std::string> fen = PuzzleGame::ReadLevel(level - 1);
        KindTxt->setText(
            fen ? PuzzleGame::Text("Puzzle.MateIn", "White to move: mate in {0}",
                                   {std::to_string(PuzzleGame::MovesOf(*fen, level - 1))})
                : "");
    }
    Open();
}

void PlayWindow::BtnClick(int numb) {
    SoundManager::Instance().playSfx(0);
    // A level that cannot be played is refused before anything is stored or faded.
    const bool play = numb != 0 && PuzzleGame::ReadLevel(levelNumb - 1).has_value();
    if (numb != 0 && !play) PuzzleGame::AlertUnreadable();
    hide(play, numb);
}

void PlayWindow::hide(bool startGame, int pressed) {
    // The callbacks hold this copy, so the flag can be cleared at once and a later hide does not
    // act on it again.
    const bool overBoard = overBoard_;
    overBoard_ = false;
    // Closing over the board leaves for the map, closing elsewhere needs nothing more, and a start
    // goes to Launch, which runs it at once if overBoard is set.
    auto launch = [this, startGame, overBoard] {
        if (!startGame) {
            if (overBoard) ScreenSeams::puzzleMap();
            return;
        }
        const int index = levelNumb - 1;
        PuzzleGame::Launch([this, index] { LoadLocalChallenge(index); }, overBoard);
    };
    // The home screen's menu goes as the window does.
    auto fadeMenu = [this, startGame, overBoard] {
        if (!startGame || overBoard || !Menu) return;
        tween::fade(*Menu, 0, 0.5f).onComplete([this] { Menu->node().setActive(false); });
    };
    FamilyHide(pressed, launch, fadeMenu);
}

void PlayWindow::LoadLocalChallenge(int index) {
    // A level above 0 is how Start tells a map level from a list puzzle: level 12 gives Start(11,
    // 12).
    PuzzleGame::Start(index, levelNumb);
}
