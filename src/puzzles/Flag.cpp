#include "puzzles/Flag.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "ui/UiKit.h"

using namespace platform;

Flag& Flag::Create(Node& parent) {
    Node& node = UiKit::Box(parent, "Flag", {0, 0}, {Width, Height});
    // The pole's foot, so the marker stands on the point it is placed at.
    node.pivot = {34.0f / 112, 0};
    UiKit::Picture(node, "Textures/UI/Map", "Flag");
    return node.addComponent<Flag>();
}

void Flag::onUpdate(float dt) {
    node().anchoredPosition.y += 0.3f * std::sin(t_ + dt);
    t_ += 5 * dt;
}
