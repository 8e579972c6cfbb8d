/*
 * Works with a node's angle on screen, the sum of the local rotations up its parent chain, so it
 * can be kept or set however the parents are turned.
 */
#include "board/ScreenAngle.h"

#include <cmath>

#include "platform/scene/Node.h"

using platform::Node;

namespace {

// fmod keeps the sign, so -90 comes out as 270.
float Wrapped(float degrees) {
    const float local = std::fmod(degrees, 360.0f);
    return local < 0 ? local + 360.0f : local;
}

}  // namespace

float ScreenAngle::Of(const Node& node) {
    float angle = 0;
    for (const Node* n = &node; n; n = n->parent()) angle += n->localRotation;
    return angle;
}

void ScreenAngle::Reparent(Node& node, Node& parent) {
    const float angle = Of(node);
    node.setParent(parent, true);
    node.localRotation = Wrapped(angle - Of(parent));
}

void ScreenAngle::Set(Node& node, float degrees) {
    const Node* parent = node.parent();
    node.localRotation = Wrapped(degrees - (parent ? Of(*parent) : 0.0f));
}
