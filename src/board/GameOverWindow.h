#pragma once

#include <functional>

#include "ui/Popup.h"

// The animated frame of the game-end panel.
class GameOverWindow : public Popup {
public:
    // The content waits for the backdrop, which is slower to go than the content.
    static constexpr WindowTiming Timing{
        .contentAfterBackdrop = true, .backdropOut = 0.4f, .pressBack = 0.2f};

    float startedYPos = 0;
    platform::Image* BeforGameOver = nullptr;

    void show();
    // `hidden` runs when the window has closed.
    void hide(std::function<void()> hidden = {});
};
