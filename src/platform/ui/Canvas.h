#pragma once

#include <vector>

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace platform {

// Makes its node the root of a drawn screen: the node's rectangle becomes the window in design
// units and its subtree is drawn and touched (nodes outside every canvas are neither).
// Canvases draw in `sortOrder`, then tree order.
//
// Scaling (the canvas scaler), with the design size `referenceSize` (720 x 1280):
//   Extend     scale = blend of width/720 and height/1280 by `matchWidthOrHeight` (0 = match
//              width, 1 = match height, in between a logarithmic blend); the canvas rectangle is
//              the window divided by that scale, so one axis shows more than the design size
//   Letterbox  the canvas is exactly the design size, as large as fits, centred, the rest black
// Neither ever stretches the design unevenly.
class Canvas : public Component {
public:
    enum class Mode { Extend, Letterbox };

    int sortOrder = 0;
    Mode mode = Mode::Extend;
    Vec2 referenceSize{720, 1280};
    float matchWidthOrHeight = 1;

    // Design units -> pixels for a window of the given size.
    float scaleFactor(Vec2 windowPixels) const;
    // Canvas rectangle size in design units.
    Vec2 canvasSize(Vec2 windowPixels) const;
    // Where the canvas rectangle lies in the window (pixels, y upward).
    Rect pixelRect(Vec2 windowPixels) const;

    // The active, enabled canvases under the roots in draw order (outermost only).
    static void collect(const std::vector<Node*>& roots, std::vector<Node*>& out);
};

}  // namespace platform
