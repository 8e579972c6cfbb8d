#include "platform/ui/RoundedRect.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawContext.h"

namespace platform {

namespace {
constexpr int kArcSteps = 8;
constexpr float kHalfPi = 1.5707963f;
}  // namespace

void RoundedRect::draw(DrawContext& ctx, const Affine& m, const Rect& r, float alpha) {
    Color c = color.withAlpha(color.a * alpha);
    float limit = std::min(r.w, r.h) / 2;
    // Corners counter-clockwise from bottom right, each with its centre and start angle.
    struct Corner {
        float radius;
        float cx, cy, start;
    };
    float br = std::clamp(bottomRight, 0.0f, limit), tr = std::clamp(topRight, 0.0f, limit);
    float tl = std::clamp(topLeft, 0.0f, limit), bl = std::clamp(bottomLeft, 0.0f, limit);
    Corner corners[4] = {{br, r.x + r.w - br, r.y + br, -kHalfPi},
                         {tr, r.x + r.w - tr, r.y + r.h - tr, 0},
                         {tl, r.x + tl, r.y + r.h - tl, kHalfPi},
                         {bl, r.x + bl, r.y + bl, 2 * kHalfPi}};
    Vec2 pts[2 + 4 * (kArcSteps + 1)];
    int n = 0;
    pts[n++] = r.center();
    for (const Corner& k : corners) {
        int steps = k.radius > 0 ? kArcSteps : 0;
        for (int i = 0; i <= steps; ++i) {
            float a = k.start + kHalfPi * (steps ? float(i) / steps : 0);
            pts[n++] = {k.cx + k.radius * std::cos(a), k.cy + k.radius * std::sin(a)};
        }
    }
    pts[n++] = pts[1];
    ctx.fan(nullptr, m, pts, nullptr, n, c);
}

}  // namespace platform
