#pragma once

#include "platform/math/Geometry.h"

namespace platform {

class Node;

// One pointer event (mouse and touch are one pointer). Positions are world space: window
// pixels, origin bottom left, y upward, the same space as Node::position().
struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // movement since the previous event of this press
    Vec2 pressPosition;  // where the press began
    // Touchable element under the pointer now (at drag end: where the pointer was released);
    // nullptr over nothing.
    Node* target = nullptr;
    // Element the press began on.
    Node* pressTarget = nullptr;
};

}  // namespace platform
