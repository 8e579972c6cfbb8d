#pragma once

#include "ui/Popup.h"

// Offered after a finished game: another game against the computer, between two players, or
// the home screen.
class NewGameWindow : public Popup {
public:
    // Builds the (inactive) window under the panels.
    static NewGameWindow& Build(platform::Node& panels);
};
