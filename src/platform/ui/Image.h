#pragma once

#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A picture (or, without one, a solid rectangle of `color`) filling the node's rectangle.
//   Simple   stretched over the rectangle
//   Sliced   nine-slice with the sprite's border; borders are drawn border/pixelsPerUnitMultiplier
//            design units wide
//   Filled   only a part of it, `fillAmount` 0..1: Horizontal (from the left, or right with
//            fillOrigin 1), Vertical (from the bottom, or top with fillOrigin 1), Radial360
//            (from the top, clockwise when fillClockwise)
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    float pixelsPerUnitMultiplier = 1;

    Image() = default;
    explicit Image(Sprite s) : sprite(std::move(s)) {}

    // Shows the picture `name` from the App's texture cache under `folder` (nothing when it is
    // missing: a warning is logged and the image keeps its sprite).
    bool setSprite(std::string_view folder, std::string_view name);
    // A picture already looked up; nullptr clears it (the image then fills with its colour).
    void setSprite(const Sprite* picture) { sprite = picture ? *picture : Sprite{}; }
    // Node size = the picture's pixel size.
    void setNativeSize();

    void draw(DrawContext& context, const Affine& toWorld, const Rect& rect, float alpha) override;
};

}  // namespace platform
