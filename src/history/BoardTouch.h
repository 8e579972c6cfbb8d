#pragma once

#include <functional>

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

// Taps on a ReplayBoard as squares: the first tap picks a square, the second hands both to
// `onMove` (which decides whether they make a move). Put on the board's root node.
class BoardTouch : public platform::Component {
public:
    // Square indices (0x88) of the piece and its target.
    std::function<void(int from, int to)> onMove;
    // Whether a square may be picked first (a piece of the side to move).
    std::function<bool(int square)> canPick;
    // The square picked, or -1 when the pick is let go: the screen marks it.
    std::function<void(int square)> onPick;
    // When set, every tap is a square of its own (a board editor): no picking, no moves.
    std::function<void(int square)> onTap;
    // Black at the bottom, as the board shows it (ReplayBoard::SetFlipped).
    bool flipped = false;

    bool onPointerClick(const platform::PointerEvent& event) override;
    // The world position of a square's centre, where a tap lands on it.
    platform::Vec2 SquareCentre(int square) const;
    int Picked() const { return picked_; }
    void Clear() { picked_ = -1; }

private:
    int picked_ = -1;
};
