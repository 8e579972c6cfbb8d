#include "screens/NewGameWindow.h"

NewGameWindow::NewGameWindow() {
    instance = this;
}

NewGameWindow::~NewGameWindow() {
    if (instance == this) instance = nullptr;
}

void NewGameWindow::show(bool /*isGame*/) {
    if (Obj) FamilyShow(*Obj, startedYPos, Timing);
}

void NewGameWindow::hide(int numb) {
    if (Obj) FamilyHide(*Obj, startedYPos, numb, Timing);
}
