#pragma once

#include "ui/Popup.h"

// Offered after a finished game: another game against the computer, between two players, or
// the home screen.
class NewGameWindow : public Popup {
public:
    static NewGameWindow* Instance() { return instance; }
    static constexpr WindowTiming Timing{
        0.3f, 0.4f, 0.15f, platform::Ease::OutCirc, 0.15f, platform::Ease::InSine};

    float startedYPos = 0;

    NewGameWindow();
    ~NewGameWindow() override;

    void show(bool isGame);
    void hide(int numb);

private:
    static inline NewGameWindow* instance = nullptr;
};
