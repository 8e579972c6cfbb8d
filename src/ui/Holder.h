#pragma once

#include <array>
#include <string>

#include "platform/math/Geometry.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

// One row of options in a choice window: five options and the marker under the chosen one.
struct Holder {
    static constexpr int Count = 5;
    static constexpr float MarkerSlide = 0.25f;

    std::string holderName;
    platform::Node* star = nullptr;
    std::array<platform::Node*, Count> Diff{};
    std::array<platform::Text*, Count> DiffTxt{};

    // Slides the marker under option n (1..5) and colours its text; n outside 1..5 is ignored.
    // The colour by reference: taken by value, the browser build gave a touched option's caption
    // no alpha (the desktop's did not), and the caption vanished.
    void Select(int n, const platform::Color& green);
    // No option chosen in this row: the choice is in another row of the window.
    void Deselect();
};
