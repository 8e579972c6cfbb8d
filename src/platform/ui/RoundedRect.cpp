#include "platform/ui/RoundedRect.h"

#include <algorithm>
#include <array>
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
    float br = std::clamp(bottomRight, 0.0f, limit), tr = std::clamp(topRight, 0.0f, limit);
    float tl = std::clamp(topLeft, 0.0f, limit), bl = std::clamp(bottomLeft, 0.0f, limit);
    // The software rasteriser tests every pixel of a triangle's bounding box, so one fan from the
    // centre costs many times the area in its thin arc slices. Instead: a quarter disc per corner
    // and bands between them, each bounding box about what it fills, edges shared exactly.
    drawCorner(ctx, m, {r.x + r.w - br, r.y + br}, br, -kHalfPi, c);
    drawCorner(ctx, m, {r.x + r.w - tr, r.y + r.h - tr}, tr, 0, c);
    drawCorner(ctx, m, {r.x + tl, r.y + r.h - tl}, tl, kHalfPi, c);
    drawCorner(ctx, m, {r.x + bl, r.y + bl}, bl, 2 * kHalfPi, c);
    const float y0 = r.y, y1 = r.y + r.h;
    std::array<float, 6> levels = {y0, y0 + bl, y0 + br, y1 - tl, y1 - tr, y1};
    std::sort(levels.begin(), levels.end());
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        const float lo = levels[i], hi = levels[i + 1];
        if (hi <= lo) continue;
        const float mid = (lo + hi) / 2;
        const float left = r.x + (mid < y0 + bl ? bl : 0) + (mid > y1 - tl ? tl : 0);
        const float right = r.x + r.w - (mid < y0 + br ? br : 0) - (mid > y1 - tr ? tr : 0);
        const Vec2 band[4] = {{left, lo}, {right, lo}, {right, hi}, {left, hi}};
        ctx.fan(nullptr, m, band, nullptr, 4, c);
    }
}

void RoundedRect::drawCorner(DrawContext& ctx, const Affine& m, Vec2 centre, float radius,
                             float start, Color c) {
    if (radius <= 0) return;
    Vec2 pts[kArcSteps + 2];
    pts[0] = centre;
    for (int i = 0; i <= kArcSteps; ++i) {
        const float a = start + kHalfPi * float(i) / kArcSteps;
        pts[i + 1] = {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    ctx.fan(nullptr, m, pts, nullptr, kArcSteps + 2, c);
}

}  // namespace platform
