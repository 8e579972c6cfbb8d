#include "screens/VsPlayerWindow.h"

#include "screens/StartPanel.h"

VsPlayerWindow::VsPlayerWindow() {
    instance = this;
}

VsPlayerWindow::~VsPlayerWindow() {
    if (instance == this) instance = nullptr;
}

void VsPlayerWindow::show() {
    if (!Obj || !starPan) return;
    starPan->IsOnePlayer = false;
    starPan->Init();
    holder[0].Select(starPan->timer, green);
    holder[1].Select(starPan->addTime, green);
    FamilyShow(*Obj, startedYPos, Timing);
}

void VsPlayerWindow::hide(int numb) {
    if (Obj) FamilyHide(*Obj, startedYPos, numb, Timing);
}

void VsPlayerWindow::setTimer(int Timer) {
    if (starPan) starPan->timer = Timer;
    holder[0].Select(Timer, green);
}

void VsPlayerWindow::setAddTime(int TimeNumb) {
    if (starPan) starPan->addTime = TimeNumb;
    holder[1].Select(TimeNumb, green);
}
