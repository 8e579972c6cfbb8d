/*
 * Turns a tap into a 0x88 square and passes it to onTap, or else runs the two-tap pick and move,
 * with picked_ holding the first square between taps.
 */
#include "history/BoardTouch.h"

#include <cmath>

#include "history/ReplayBoard.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Node.h"

using namespace platform;

bool BoardTouch::onPointerClick(const PointerEvent& event) {
    const Vec2 local = node().worldToLocal(event.position);
    // Floor comes before the cast, so a tap just off the edge gives -1 and is dropped rather than
    // rounded to 0.
    const int file = static_cast<int>(std::floor(local.x / ReplayBoard::Cell + 4));
    const int rank = static_cast<int>(std::floor(local.y / ReplayBoard::Cell + 4));
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return true;
    // File 4, rank 1 is 0x14; flipped it becomes 0x63, file 3, rank 6.
    const int square = (rank * 16 + file) ^ (flipped ? 0x77 : 0);
    if (onTap) {
        onTap(square);
        return true;
    }
    if (picked_ < 0 || picked_ == square || (canPick && canPick(square))) {
        // A first tap, the same square again (let go), or another piece of the side to move.
        picked_ = picked_ == square ? -1 : (canPick && !canPick(square) ? -1 : square);
        if (onPick) onPick(picked_);
        return true;
    }
    const int from = picked_;
    // Cleared before the callbacks, so they already see no pick.
    picked_ = -1;
    if (onPick) onPick(-1);
    if (onMove) onMove(from, square);
    return true;
}

Vec2 BoardTouch::SquareCentre(int square) const {
    if (flipped) square ^= 0x77;
    const Vec2 local{((square & 15) - 3.5f) * ReplayBoard::Cell,
                     ((square >> 4) - 3.5f) * ReplayBoard::Cell};
    return node().localToWorld().apply(local);
}
