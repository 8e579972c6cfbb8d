#pragma once

#include <functional>

#include "ui/Popup.h"

// The animated frame of the game-end panel.
class GameOverWindow : public Popup {
public:
    // The frame's parts, from the game-end panel's builder: `footer` is pressed as it closes.
    void Assemble(platform::Image& backdrop, platform::CanvasGroup& content,
                  platform::Node& footer);
    // Closes; `hidden` runs when the window has closed.
    void CloseThen(std::function<void()> hidden);

protected:
    // Whatever comes next (a rematch, the new-game window, home) is the button's to start: a
    // window opened here would cover the game a button had just started.
    void Hide() override;

private:
    std::function<void()> hidden_;
};
