#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
}

// The marker over the highest open level of the map; it bobs up and down.
class Flag : public platform::Behaviour {
public:
    static constexpr float Width = 70, Height = 100;

    // The marker template "Flag": the pennant picture on a new child of `parent`.
    static Flag& Create(platform::Node& parent);

    void onUpdate(float dt) override;

private:
    float t_ = 0;
};
