/*
 * Centres a target in a vertical scroll view by measuring both in world space and turning the gap
 * into a change of the normalized scroll position.
 */
#include "puzzles/UIExtensions.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

float WorldCentreY(const Node& node) {
    const Rect r = node.localRect();
    return node.localToWorld().apply({r.x + r.w / 2, r.y + r.h / 2}).y;
}

}  // namespace

void UIExtensions::ScrollToCeneter(ScrollView& scroll, const Node& target) {
    if (!scroll.content) return;
    const Node& view = scroll.node();
    // World pixels per design unit, from the view's own height on screen.
    const Rect viewRect = view.localRect();
    const float pixelsPerUnit = std::abs(view.localToWorld().apply({0, viewRect.h}).y -
                                         view.localToWorld().apply({0, 0}).y) /
                                std::max(viewRect.h, 1.0f);
    const float hidden = scroll.content->size().y - viewRect.h;
    // Content that fits the view has nothing to scroll, and both values are divisors below.
    if (hidden <= 0 || pixelsPerUnit <= 0) return;
    const float offset = (WorldCentreY(view) - WorldCentreY(target)) / pixelsPerUnit;
    // With 1000 units hidden, a target 250 units lower in world y than the view's centre lowers
    // the position by 0.25.
    const float position = scroll.verticalNormalizedPosition() - offset / hidden;
    scroll.setVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}
