#pragma once

#include <vector>

#include "platform/math/Geometry.h"

namespace platform {
class Node;
class Image;
}  // namespace platform

// The newest values of the rating history as a row of bars, scaled between their lowest and
// highest, the last one bright.
class RatingGraph {
public:
    static constexpr int Bars = 30;

    void Build(platform::Node& parent, platform::Vec2 pos, platform::Vec2 size);
    void Show(const std::vector<int>& history);
    // The bar heights as drawn, oldest first, for tests.
    const std::vector<float>& Heights() const { return heights_; }

private:
    std::vector<platform::Image*> bars_;
    std::vector<float> heights_;
    platform::Vec2 size_;
};
