#pragma once

#include <string>

#include "platform/math/Geometry.h"

namespace platform {
class Node;
}

// "Copy PGN": puts the game on the board on the clipboard, finished or not, and says "Copied"
// for a moment.
struct CopyPgnButton {
    static constexpr float CopiedSeconds = 1.5f;
    static platform::Node& Build(platform::Node& parent, platform::Vec2 pos, platform::Vec2 size);
};
