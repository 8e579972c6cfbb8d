#pragma once

#include <functional>

#include "ui/Popup.h"

// The animated frame of the game-end panel.
class GameOverWindow : public Popup {
public:
    float startedYPos = 0;
    platform::Image* BeforGameOver = nullptr;

    void show();
    // `hidden` runs when the window has closed.
    void hide(std::function<void()> hidden = {}, bool thenNewGame = true);
};
