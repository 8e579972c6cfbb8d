#pragma once

#include <functional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
class Image;
}  // namespace platform

struct PositionScore;

// The evaluation graph of a reviewed game: one bar per position, up for White's advantage and
// down for Black's, clamped, a mate reaching the edge; the shown position marked; a tap picks a
// position.
class EvalGraph : public platform::Component {
public:
    static constexpr platform::Vec2 Size{640, 150};

    static EvalGraph& Build(platform::Node& parent, platform::Vec2 pos,
                            std::function<void(int)> pick);
    // Lays out `count` positions of which the first `scores.size()` are known.
    void Show(const std::vector<PositionScore>& scores, int known, int count);
    void Mark(int position);
    // The bar heights as drawn, for tests: positive up.
    const std::vector<float>& Heights() const { return heights_; }

    bool onPointerClick(const platform::PointerEvent& event) override;

private:
    std::function<void(int)> pick_;
    std::vector<platform::Image*> bars_;
    std::vector<float> heights_;
    platform::Node* bars_root_ = nullptr;
    platform::Node* marker_ = nullptr;
    int count_ = 0;
};
