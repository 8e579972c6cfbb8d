#pragma once

#include <array>

#include "platform/math/Geometry.h"
#include "ui/Holder.h"
#include "ui/Popup.h"

class StartPanel;

// The choices of a two-player game: clock and added time (the board turning is the panel's).
class VsPlayerWindow : public Popup {
public:
    static VsPlayerWindow* Instance() { return instance; }
    // Builds the (inactive) window under the panels; its choices go to `start`.
    static VsPlayerWindow& Build(platform::Node& panels, StartPanel& start);
    static constexpr WindowTiming Timing{.contentMoveIn = 0.15f,
                                         .easeIn = platform::Ease::OutSine,
                                         .moveBack = 0.15f,
                                         .easeBack = platform::Ease::InSine};

    float startedYPos = 0;
    StartPanel* starPan = nullptr;
    platform::Color green{0.20f, 0.62f, 0.22f, 1};
    std::array<Holder, 2> holder{};

    VsPlayerWindow();
    ~VsPlayerWindow() override;

    void Show() override { show(); }
    void Hide() override { hide(0); }
    void show();
    void hide(int numb);
    void setTimer(int Timer);
    void setAddTime(int TimeNumb);

private:
    static inline VsPlayerWindow* instance = nullptr;
};
