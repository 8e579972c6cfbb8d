/*
 * Draws a sprite or plain colour into a rectangle as one quad, up to nine quads or a triangle fan.
 * The draw method multiplies the group alpha into the colour, then picks the path from the type,
 * the border and the fill amount. Local y runs upward while texture rows run downward, so each
 * path flips the vertical coordinate.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/render/DrawContext.h"

namespace platform {

namespace {
constexpr float kTau = 6.2831853f;

// Cuts the target and the texture at the same four border lines per axis and draws the cells
// between them. The target borders are scaled by 1 / ppu, the texture borders are not: a 30 texel
// border at ppu 2 is 15 units wide.
void drawSliced(DrawContext& ctx, const Sprite& s, const Affine& m, const Rect& r, Color c,
                float ppu) {
    const Insets& b = s.border;
    float k = ppu > 0 ? 1 / ppu : 1;
    float l = b.left * k, rt = b.right * k, bt = b.bottom * k, tp = b.top * k;
    // Borders wider than the rectangle shrink evenly.
    float fx = l + rt > r.w && l + rt > 0 ? r.w / (l + rt) : 1;
    // Each axis has its own factor. Side borders of 30 + 30 in a width of 40 become 20 + 20, which
    // leaves a middle column of no width.
    float fy = bt + tp > r.h && bt + tp > 0 ? r.h / (bt + tp) : 1;
    l *= fx, rt *= fx, bt *= fy, tp *= fy;
    float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    float ys[4] = {r.y, r.y + bt, r.y + r.h - tp, r.y + r.h};
    float us[4] = {0, b.left, s.width - b.right, static_cast<float>(s.width)};
    // Texture rows from the top: local bottom band is the texture's last rows.
    float vs[4] = {static_cast<float>(s.height), s.height - b.bottom, b.top, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            // Cells without area, such as those of a side with no border, are skipped.
            if (dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0)
                ctx.quad(s.texture, s.texels(src), s.opaque, m, dst, c);
        }
}

// The fan holds at most the centre, the start, four corners and the end, 7 points, so the arrays
// of 8 suffice.
void drawRadial(DrawContext& ctx, const Sprite& s, const Affine& m, const Rect& r, Color c,
                float amount, bool clockwise) {
    // Fan from the centre: start at the top middle, then the corners passed, then the end.
    Vec2 pts[8], uv[8];
    int n = 0;
    Vec2 centre = r.center();
    auto boundary = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        if (!clockwise) dx = -dx;
        float hx = r.w / 2, hy = r.h / 2;
        // Stretches the direction until it meets the nearer edge pair. The 1e9 stands in for an
        // axis the ray runs parallel to, which avoids a division by zero.
        float t = std::min(std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e9f,
                           std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e9f);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    auto add = [&](Vec2 p) {
        pts[n] = p;
        uv[n] = {(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h};
        ++n;
    };
    add(centre);
    add(boundary(0));
    float end = amount * kTau;
    float corner = std::atan2(r.w, r.h);  // angle of the top-right corner from straight up
    // Angles are measured from straight up in the fill direction and must ascend to keep the fan
    // in order. In a square they are 45, 135, 225 and 315 degrees; half a fill passes the first
    // two and ends at the bottom middle.
    float corners[4] = {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner};
    for (float a : corners)
        if (a < end) add(boundary(a));
    add(boundary(end));
    ctx.fan(s.texture, m, pts, s.texture ? uv : nullptr, n, c);
}
}  // namespace

bool Image::setSprite(std::string_view folder, std::string_view name) {
    App* app = App::current();
    const Sprite* s = app ? app->textures().get(folder, name) : nullptr;
    if (!s) return false;
    sprite = *s;
    return true;
}

void Image::setNativeSize() {
    if (sprite.valid())
        node().setSize({static_cast<float>(sprite.width), static_cast<float>(sprite.height)});
}

void Image::draw(DrawContext& ctx, const Affine& m, const Rect& r, float alpha) {
    Color c = color.withAlpha(color.a * alpha);
    Rect full{0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
    if (type == Type::Sliced && sprite.valid() && !sprite.border.empty()) {
        drawSliced(ctx, sprite, m, r, c, pixelsPerUnitMultiplier);
        return;
    }
    // A full fill takes the plain quad, as does a sliced image without a border or sprite.
    if (type != Type::Filled || fillAmount >= 1) {
        ctx.quad(sprite.texture, sprite.texels(full), sprite.opaque, m, r, c);
        return;
    }
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        drawRadial(ctx, sprite, m, r, c, f, fillClockwise);
        return;
    }
    Rect dst = r, src = full;
    if (fillMethod == FillMethod::Horizontal) {
        // Target and texture are cut by the same fraction, so the picture is revealed rather than
        // squeezed. At f = 0.25 from the right, a 200 texel wide sprite shows texels 150 to 200.
        dst.w = r.w * f, src.w = full.w * f;
        if (fillOrigin == 1) dst.x = r.x + r.w - dst.w, src.x = full.w - src.w;
    } else {
        dst.h = r.h * f, src.h = full.h * f;
        if (fillOrigin == 1)
            dst.y = r.y + r.h - dst.h;  // from the top: the texture's first rows
        else
            src.y = full.h - src.h;
    }
    ctx.quad(sprite.texture, sprite.texels(src), sprite.opaque, m, dst, c);
}

}  // namespace platform
