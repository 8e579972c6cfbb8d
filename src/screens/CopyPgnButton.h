#pragma once

#include <string>

#include "platform/math/Geometry.h"

namespace platform {
class Node;
}

// "Copy PGN": puts the game on the board on the clipboard, finished or not, and says for a
// moment whether it is there (CopyFeedback).
struct CopyPgnButton {
    static platform::Node& Build(platform::Node& parent, platform::Vec2 pos, platform::Vec2 size);
};
