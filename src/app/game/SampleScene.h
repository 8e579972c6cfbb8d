#pragma once

#include <string>

namespace platform {
class Node;
}

// A scene that shows what the engine layer offers until the game's screens exist: a board with
// one theme's pieces that can be dragged between cells, a button with the press animation that
// fades a panel in and out, a scrolling list and a caption in the device language.
// Node paths (for scripts): "Canvas/Caption", "Canvas/Board/<square>/<piece>", "Canvas/FadeButton",
// "Canvas/Panel", "Canvas/List/Content/Row<n>".
void buildSampleScene(platform::Node& root, const std::string& language);
