#pragma once

#include "ui/Popup.h"

// Offered after a finished game: another game against the computer, between two players, or
// the home screen.
class NewGameWindow : public Popup {
public:
    static NewGameWindow* Instance() { return instance; }
    // Builds the (inactive) window under the panels.
    static NewGameWindow& Build(platform::Node& panels);
    static constexpr WindowTiming Timing{.backdropIn = 0.3f,
                                         .contentMoveIn = 0.15f,
                                         .moveBack = 0.15f,
                                         .easeBack = platform::Ease::InSine};

    float startedYPos = 0;

    NewGameWindow();
    ~NewGameWindow() override;

    // Opened from the game: the choices close over the board.
    void Show() override { show(true); }
    void Hide() override { hide(0); }
    void show(bool isGame);
    void hide(int numb);

private:
    static inline NewGameWindow* instance = nullptr;
};
