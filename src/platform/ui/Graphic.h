#pragma once

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace platform {

class DrawContext;

// Something drawn in the node's rectangle. `raycastTarget` is the touch flag: only graphics
// with it on are found under the pointer (transparent ones too; inactive ones never).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set on a ground that stretches over its parent and paints all of it opaquely (a colour of
    // full alpha, no picture): the siblings before it are hidden, so they are not drawn.
    bool coversParent = false;

    void setAlpha(float alpha) { color.a = alpha; }
    float alpha() const { return color.a; }

    // Draws into `rect` (the node's own space) mapped by toWorld; `alpha` is the product of
    // the groups above.
    virtual void draw(DrawContext& context, const Affine& toWorld, const Rect& rect,
                      float alpha) = 0;
};

}  // namespace platform
