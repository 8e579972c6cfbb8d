/*
 * Moves a content node by drags or by a normalised position and keeps it within limits computed
 * afresh from the current rectangles. No scroll offset is stored here: the content's anchored
 * position is the only state. A drag must be accepted at its beginning, where the content pointer
 * is checked, before further drag events are handled.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/input/PointerEvent.h"
#include "platform/scene/Node.h"

namespace platform {

void ScrollView::limits(Vec2& low, Vec2& high) const {
    Rect view = node().localRect();
    Rect c = content->localRect();
    Vec2 at = content->localPosition();
    Vec2 a = content->anchoredPosition;
    float minX = at.x + c.x, maxX = minX + c.w, minY = at.y + c.y, maxY = minY + c.h;
    // x: high shows the left edge; y: low shows the top edge. Small content stays at the start.
    high.x = a.x + view.x - minX;
    // The min here and the max for y make both limits equal when the content is smaller than the
    // view, so it cannot move. A 1000 high content in a 400 high view, with its top aligned at a.y
    // = 0, gets low.y = 0 and high.y = 600.
    low.x = std::min(high.x, a.x + view.x + view.w - maxX);
    low.y = a.y + view.y + view.h - maxY;
    high.y = std::max(low.y, a.y + view.y - minY);
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content) return {0, 1};
    Vec2 low, high;
    limits(low, high);
    Vec2 a = content->anchoredPosition;
    auto norm = [](float lo, float hi, float v) { return hi > lo ? (hi - v) / (hi - lo) : 0.0f; };
    // An axis without room to scroll reports its start, 0 for x and 1 for y.
    return {norm(low.x, high.x, a.x), high.y > low.y ? norm(low.y, high.y, a.y) : 1.0f};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    if (!content) return;
    Vec2 low, high;
    limits(low, high);
    p = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
    content->anchoredPosition = {high.x - p.x * (high.x - low.x), high.y - p.y * (high.y - low.y)};
}

void ScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::clampContent() {
    Vec2 low, high;
    limits(low, high);
    Vec2& a = content->anchoredPosition;
    a = {std::clamp(a.x, low.x, high.x), std::clamp(a.y, low.y, high.y)};
}

bool ScrollView::onBeginDrag(const PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return false;
    // A drag mostly across the one axis that scrolls is left to the views around (a page swipe).
    const Vec2 moved = e.position - e.pressPosition;
    if (!horizontal && std::abs(moved.x) > std::abs(moved.y)) return false;
    if (!vertical && std::abs(moved.y) > std::abs(moved.x)) return false;
    // The movement that began the drag is applied at once, so it is not lost.
    onDrag(e);
    return true;
}

void ScrollView::onDrag(const PointerEvent& e) {
    Node* space = content->parent();
    if (!space) return;
    // Converting both points and subtracting cancels the parent's translation but keeps its scale
    // and rotation, so the content follows the pointer.
    Vec2 d = space->worldToLocal(e.position) - space->worldToLocal(e.position - e.delta);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    content->anchoredPosition += d;
    clampContent();
}

void ScrollView::onEndDrag(const PointerEvent&) {}

}  // namespace platform
