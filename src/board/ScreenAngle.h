#pragma once

namespace platform {
class Node;
}  // namespace platform

// How nodes are turned on screen, whatever the turns of their parents: the board turns half
// round for Black while its pieces keep standing upright.
namespace ScreenAngle {

float Of(const platform::Node& node);
// Moves a node under another parent keeping where it is and how it is turned on screen.
void Reparent(platform::Node& node, platform::Node& parent);
// Turns a node to an on-screen angle in degrees.
void Set(platform::Node& node, float degrees);

}  // namespace ScreenAngle
