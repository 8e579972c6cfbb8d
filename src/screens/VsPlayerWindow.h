#pragma once

#include <array>

#include "platform/math/Geometry.h"
#include "ui/Holder.h"
#include "ui/Popup.h"

class StartPanel;

// The choices of a two-player game: clock and added time (the board turning is the panel's).
class VsPlayerWindow : public Popup {
public:
    // Builds the (inactive) window under the panels; its choices go to `start`.
    static VsPlayerWindow& Build(platform::Node& panels, StartPanel& start);

    StartPanel* starPan = nullptr;
    platform::Color green{0.20f, 0.62f, 0.22f, 1};
    std::array<Holder, 2> holder{};

    void setTimer(int Timer);
    void setAddTime(int TimeNumb);

protected:
    // The stored choices, then the opening.
    void Show() override;
};
