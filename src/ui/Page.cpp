/*
 * Plays the sound of a numbered button and scales it down and back, each way taking the time the
 * caller passes: 0.1 from Menu, 0.2 from Game.
 */
#include "ui/Page.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "ui/SoundManager.h"

using namespace platform;

void Page::Press(int numb, float half) {
    if (numb < 0 || numb >= static_cast<int>(btn.size()) || !btn[numb]) return;
    Node& button = *btn[numb];
    tween::kill(button);
    tween::scale(button, click, half).onComplete([&button, half] {
        tween::scale(button, Vec2{1, 1}, half);
    });
}

void Menu::Btn(int numb) {
    SoundManager::Instance().playSfx(0);
    Press(numb, 0.1f);
}

void Menu::onEnable() {
    // Without a canResume_ callback the button is hidden as well.
    if (ResumeBtn) ResumeBtn->setActive(canResume_ && canResume_());
}

void Game::Btn(int numb) {
    if (numb == 3)
        SoundManager::Instance().playSfx(10);
    else if (numb != 4)
        SoundManager::Instance().playSfx(0);
    Press(numb, 0.2f);
}
