#include "training/RatingGraph.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr Color Bar{0.45f, 0.62f, 0.95f, 0.75f};
constexpr Color Newest{1.0f, 0.82f, 0.35f, 1};
constexpr float Lowest = 6;  // the lowest value still shows

}  // namespace

void RatingGraph::Build(Node& parent, Vec2 pos, Vec2 size) {
    size_ = size;
    Node& root = UiKit::Box(parent, "RatingGraph", pos, size);
    const float width = size.x / Bars;
    for (int i = 0; i < Bars; ++i) {
        Node& bar = UiKit::Box(root, "Bar" + std::to_string(i),
                               {-size.x / 2 + (i + 0.5f) * width, -size.y / 2}, {width - 2, 0});
        bar.pivot = {0.5f, 0};
        auto& image = bar.addComponent<Image>();
        image.raycastTarget = false;
        bars_.push_back(&image);
        bar.setActive(false);
    }
}

void RatingGraph::Show(const std::vector<int>& history) {
    const size_t shown = std::min<size_t>(history.size(), Bars);
    const auto first = history.end() - static_cast<long>(shown);
    heights_.clear();
    if (shown == 0) {
        for (Image* bar : bars_) bar->node().setActive(false);
        return;
    }
    const auto [low, high] = std::minmax_element(first, history.end());
    const int span = *high - *low;
    // Right-aligned: the newest bar stands at the right edge.
    const size_t start = Bars - shown;
    for (size_t i = 0; i < bars_.size(); ++i) {
        Node& bar = bars_[i]->node();
        bar.setActive(i >= start);
        if (i < start) continue;
        const int value = *(first + static_cast<long>(i - start));
        // A flat history stands at half height.
        const float height =
            span == 0 ? size_.y / 2 : Lowest + (size_.y - Lowest) * (value - *low) / span;
        bar.sizeDelta.y = height;
        bars_[i]->color = i + 1 == bars_.size() ? Newest : Bar;
        heights_.push_back(height);
    }
}
