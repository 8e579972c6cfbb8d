#pragma once

#include <array>

#include "platform/math/Geometry.h"
#include "ui/Holder.h"
#include "ui/Popup.h"

namespace platform {
class Image;
struct Sprite;
}  // namespace platform

class StartPanel;

// The choices of a game against the computer: clock, added time, level and side.
class VsAiWindow : public Popup {
public:
    // Builds the (inactive) window under the panels; its choices go to `start`.
    static VsAiWindow& Build(platform::Node& panels, StartPanel& start);

    StartPanel* starPan = nullptr;
    platform::Color green{0.20f, 0.62f, 0.22f, 1};
    // Side pictures: the tall theme's white and black at 0 and 1, the flat themes' at 2 and 3.
    std::array<const platform::Sprite*, 4> PiecesImg{};
    // The player's side and the computer's.
    std::array<platform::Image*, 2> Pieces{};
    // Clock, added time, the own levels and the Stockfish levels.
    std::array<Holder, 4> holder{};
    platform::Node* strongNote = nullptr;

    void setTimePerMin(int Min);
    void setTimePerSec(int Sec);
    void setDiff(int diff);
    void setColor();

protected:
    // The stored choices, then the opening.
    void Show() override;

private:
    void ShowSides();
};
