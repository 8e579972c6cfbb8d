/*
 * Turns canvas settings and a window size into a scale, a design-unit size and a pixel rectangle,
 * and lists the canvases to draw. Both size functions build on the scale factor. The listing walks
 * the active tree, then sorts what it found.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

namespace {
void gather(const Node& node, std::vector<Node*>& out) {
    for (int i = 0; i < node.childCount(); ++i) {
        Node& c = node.child(i);
        if (!c.activeSelf()) continue;
        if (c.canvas()) {
            if (c.canvas()->enabled()) out.push_back(&c);
        } else {
            // Descent stops at a node with a canvas, so nested canvases are not listed and a
            // disabled canvas hides those below it.
            gather(c, out);
        }
    }
}
}  // namespace

float Canvas::scaleFactor(Vec2 window) const {
    float sw = window.x / referenceSize.x, sh = window.y / referenceSize.y;
    if (sw <= 0 || sh <= 0) return 1;
    if (mode == Mode::Letterbox) return std::min(sw, sh);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging logarithms treats doubling and halving alike: factors 1 and 4 at m = 0.5 give 2,
    // not 2.5.
    return std::exp2(lerp(std::log2(sw), std::log2(sh), m));
}

Vec2 Canvas::canvasSize(Vec2 window) const {
    if (mode == Mode::Letterbox) return referenceSize;
    return window / scaleFactor(window);
}

Rect Canvas::pixelRect(Vec2 window) const {
    // In Extend mode this equals the window, so the offsets are 0; a 1000 x 1280 Letterbox window
    // gets x = 140.
    Vec2 s = canvasSize(window) * scaleFactor(window);
    return {(window.x - s.x) / 2, (window.y - s.y) / 2, s.x, s.y};
}

void Canvas::collect(const std::vector<Node*>& roots, std::vector<Node*>& out) {
    out.clear();
    for (Node* root : roots)
        if (root->activeSelf()) gather(*root, out);
    // Insertion sort: stable and allocation-free for the handful of canvases there are.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->canvas()->sortOrder < out[j - 1]->canvas()->sortOrder;
             --j)
            std::swap(out[j], out[j - 1]);
}

}  // namespace platform
