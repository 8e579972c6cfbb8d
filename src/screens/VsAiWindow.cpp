#include "screens/VsAiWindow.h"

#include "Util/UtilTool.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "screens/StartPanel.h"
#include "state/GameData.h"

using namespace platform;

VsAiWindow::VsAiWindow() {
    instance = this;
}

VsAiWindow::~VsAiWindow() {
    if (instance == this) instance = nullptr;
}

void VsAiWindow::show() {
    if (!Obj || !starPan) return;
    starPan->IsOnePlayer = true;
    starPan->Init();
    holder[0].Select(starPan->timer, green);
    holder[1].Select(starPan->addTime, green);
    holder[2].Select(starPan->difficult, green);
    ShowSides();
    FamilyShow(*Obj, startedYPos, Timing);
}

void VsAiWindow::hide(int numb) {
    if (Obj) FamilyHide(*Obj, startedYPos, numb, Timing);
}

void VsAiWindow::setTimePerMin(int Min) {
    holder[0].Select(Min, green);
    if (starPan) starPan->timer = Min;
}

void VsAiWindow::setTimePerSec(int Sec) {
    holder[1].Select(Sec, green);
    if (starPan) starPan->addTime = Sec;
}

void VsAiWindow::setDiff(int diff) {
    holder[2].Select(diff, green);
    if (starPan) starPan->difficult = diff;
}

void VsAiWindow::setColor() {
    if (!starPan) return;
    starPan->playerColor = !starPan->playerColor;
    ShowSides();
}

void VsAiWindow::ShowSides() {
    const bool tall = GameData::Instance().IsTheme3D();
    const int theme = GameData::Instance().Theme;
    // The flat pictures follow whichever flat theme is in use.
    const int flat = tall ? 1 : theme;
    auto king = [](int t, bool white) {
        return UtilTool::GetSprite("ChessPiece", std::to_string(t) + (white ? "_wK@2x" : "_bK@2x"));
    };
    PiecesImg = {king(4, true), king(4, false), king(flat, true), king(flat, false)};
    const int first = tall ? 0 : 2;
    const bool white = !starPan || starPan->playerColor;
    const Vec2 size = tall ? Vec2{70, 140} : Vec2{120, 120};
    for (int side = 0; side < 2; ++side) {
        if (!Pieces[side]) continue;
        const bool showsWhite = (side == 0) == white;
        Pieces[side]->setSprite(PiecesImg[first + (showsWhite ? 0 : 1)]);
        Pieces[side]->node().sizeDelta = size;
    }
}
