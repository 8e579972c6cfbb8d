#pragma once

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace platform {

// Scrolls `content` (a child node) inside this node's rectangle, which clips what is drawn and
// touched. Dragging anywhere in it moves the content, held within its bounds. The normalised
// position is 0..1 per axis: x 0 = left edge shown, y 1 = top edge shown (the start of a list).
// Lay the content out with its top-left anchored (anchors and pivot (0, 1)) for a list.
class ScrollView : public Component {
public:
    Node* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool clip = true;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    bool onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

private:
    // Range the content's anchored position may take per axis.
    void limits(Vec2& low, Vec2& high) const;
    void clampContent();
};

}  // namespace platform
