#pragma once

#include "platform/ui/Graphic.h"

namespace platform {

// A filled rectangle with four corner radii (design units), drawn as geometry.
class RoundedRect : public Graphic {
public:
    float topLeft = 16, topRight = 16, bottomRight = 16, bottomLeft = 16;

    void setRadii(float all) { topLeft = topRight = bottomRight = bottomLeft = all; }
    void draw(DrawContext& context, const Affine& toWorld, const Rect& rect, float alpha) override;

private:
    // The quarter disc from angle `start` (radians) a quarter turn on.
    static void drawCorner(DrawContext& context, const Affine& toWorld, Vec2 centre, float radius,
                           float start, Color color);
};

}  // namespace platform
