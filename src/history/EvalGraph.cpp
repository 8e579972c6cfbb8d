/*
 * Draws a game's evaluation as a row of bars, upward when White is ahead and downward when Black
 * is, with a marker on one position, and reports which position was clicked. Show sets count_,
 * from which Mark and onPointerClick work out the same slot width, so marker and clicks match the
 * bars last shown.
 */
#include "history/EvalGraph.h"

#include <algorithm>

#include "ai/GameReview.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {
constexpr Color Ground{0.10f, 0.12f, 0.19f, 1};
constexpr Color WhiteBar{0.93f, 0.94f, 0.97f, 1};
constexpr Color BlackBar{0.35f, 0.38f, 0.48f, 1};
}  // namespace

EvalGraph& EvalGraph::Build(Node& parent, Vec2 pos, std::function<void(int)> pick) {
    Node& root = UiKit::Box(parent, "EvalGraph", pos, Size);
    auto& ground = root.addComponent<RoundedRect>();
    ground.setRadii(12);
    ground.color = Ground;
    ground.raycastTarget = true;
    Node& axis = UiKit::Box(root, "Axis", {0, 0}, {Size.x, 2});
    axis.addComponent<Image>().color = UiKit::Muted.withAlpha(0.5f);
    auto& graph = root.addComponent<EvalGraph>();
    graph.pick_ = std::move(pick);
    graph.bars_root_ = &UiKit::Fill(root, "Bars");
    graph.marker_ = &UiKit::Box(root, "Marker", {0, 0}, {4, Size.y});
    auto& marker = graph.marker_->addComponent<Image>();
    marker.color = UiKit::Gold;
    marker.raycastTarget = false;
    return graph;
}

// Bars are reused and only ever added; those beyond count or known are hidden. The scores must
// cover every position below both limits.
void EvalGraph::Show(const std::vector<PositionScore>& scores, int known, int count) {
    count_ = std::max(count, 1);
    while (static_cast<int>(bars_.size()) < count_) {
        Node& bar = UiKit::Box(*bars_root_, "Bar" + std::to_string(bars_.size()), {0, 0}, {1, 1});
        bars_.push_back(&bar.addComponent<Image>());
        bars_.back()->raycastTarget = false;
    }
    heights_.assign(count_, 0);
    const float width = Size.x / count_;
    const float half = Size.y / 2 - 4;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        Node& bar = bars_[i]->node();
        const bool shown = i < count_ && i < known;
        bar.setActive(shown);
        if (!shown) continue;
        // MateScore fills a half of the graph less a margin of 4. A negative score gives a
        // negative height: -30 becomes a bar 30 high centred at -15, hanging from the axis.
        const float height = half * scores[i].white / static_cast<float>(GameReview::MateScore);
        heights_[i] = height;
        // At least 1 each way, so an even position or a very long game still shows its bars.
        bar.sizeDelta = {std::max(1.0f, width - 1), std::max(1.0f, std::abs(height))};
        bar.anchoredPosition = {-Size.x / 2 + width * (i + 0.5f), height / 2};
        bars_[i]->color = height >= 0 ? WhiteBar : BlackBar;
    }
}

// Points at the middle of the slot, hence the added half.
void EvalGraph::Mark(int position) {
    const float width = Size.x / std::max(count_, 1);
    marker_->anchoredPosition.x = -Size.x / 2 + width * (position + 0.5f);
}

bool EvalGraph::onPointerClick(const PointerEvent& event) {
    const Vec2 local = node().worldToLocal(event.position);
    const float width = Size.x / std::max(count_, 1);
    // With slots 10 wide, a click 25 from the left edge gives position 2. The clamp keeps a click
    // on the right edge in the last slot.
    const int position =
        std::clamp(static_cast<int>((local.x + Size.x / 2) / width), 0, count_ - 1);
    if (pick_) pick_(position);
    return true;
}
