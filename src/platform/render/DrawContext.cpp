/*
 * Draws textured and plain shapes through SDL, or only measures them. In a measuring frame each
 * visible call is hashed and stored with its pixel bounds, and the hashes are folded into one
 * frame signature; nothing is sent to SDL. In a drawing frame the same calls render, limited to an
 * optional pixel rectangle. beginFrame picks the mode and resets the clip stack, so it has to come
 * before the draw calls, and both modes keep that stack so that bounds reflect the clip.
 */
#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// At this alpha the byte would be 0.51 before rounding, so what is skipped below it would come out
// as 0 or at most 1 of 255.
constexpr float kInvisible = 0.002f;

SDL_Color toSdl(Color c) {
    auto ch = [](float v) {
        // Clamping comes first because a value outside 0..1 would wrap in the 8-bit channel. 0.5
        // becomes 127.5 and rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Whole-pixel edges; a rectangle that covered any width keeps at least one pixel.
float roundedSpan(float from, float size, float& roundedFrom) {
    // Both edges are rounded, not the size, so neighbours sharing an edge still meet: 10.4 with
    // size 5.3 covers 10 to 16, and a neighbour starting at 15.7 starts at 16. A sliver at 10.1
    // with size 0.2 would round to nothing and is widened to 1.
    roundedFrom = std::round(from);
    const float to = std::round(from + size);
    return size > 0 ? std::max(to - roundedFrom, 1.0f) : 0.0f;
}

SDL_FRect edgesRounded(const SDL_FRect& r) {
    SDL_FRect out;
    out.w = roundedSpan(r.x, r.w, out.x);
    out.h = roundedSpan(r.y, r.h, out.y);
    return out;
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    // Edges are snapped only for SDL's software renderer. With no renderer the test stops early
    // and snapping stays off.
    snapEdges_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vertices_.reserve(64);
    indices_.reserve(192);
    clips_.reserve(8);
}

DrawContext::PixelRect DrawContext::PixelRect::united(const PixelRect& o) const {
    // An empty rectangle is left out, as its position would otherwise stretch the union towards a
    // place where nothing was drawn.
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

DrawContext::PixelRect DrawContext::PixelRect::intersected(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not overlap would give a negative size; clamping to 0 makes the result
    // count as empty.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawContext::beginFrame(Vec2 outputPixels, bool measuring, const PixelRect* only) {
    width_ = outputPixels.x;
    height_ = outputPixels.y;
    clips_.clear();
    drawn_.clear();
    measuring_ = measuring;
    hasOnly_ = only != nullptr;
    if (only) only_ = *only;
    constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
    call_ = kFnvBasis;
    // The output size seeds the signature, so the same calls at another size give a different one.
    // The running hash is then reset, which keeps the size out of the first call's own hash.
    mixValue(outputPixels);
    signature_ = call_;
    call_ = kFnvBasis;
    // SDL keeps its clip between frames, so it is set afresh for this frame's limit.
    if (!measuring_) applyClip();
}

void DrawContext::mix(const void* data, std::size_t bytes) {
    // FNV-1a: a draw call is a few dozen bytes, and a missed difference costs one stale frame.
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) call_ = (call_ ^ p[i]) * 1099511628211ull;
}

bool DrawContext::outsideOnly(const Affine& m, const Vec2* points, int count) const {
    return hasOnly_ && bounds(m, points, count).intersected(only_).empty();
}

void DrawContext::endCall(const Affine& m, const Vec2* points, int count) {
    // The clip is part of the hash, so the same shape under a different clip counts as a different
    // call.
    if (!clips_.empty()) mixValue(clips_.back());
    drawn_.push_back({call_, bounds(m, points, count)});
    // Each hash is folded into the result of those before it, so the order of calls matters as
    // well as their content.
    signature_ = (signature_ ^ call_) * 1099511628211ull;
    call_ = 14695981039346656037ull;
}

DrawContext::PixelRect DrawContext::bounds(const Affine& m, const Vec2* points, int count) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < count; ++i) {
        Vec2 p = m.apply(points[i]);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // A pixel of margin each side for filtering and rounding.
    PixelRect box{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, 0, 0};
    // The size is measured from the corner already moved outward. An extent of 3.4 to 7.2 starts
    // at 3 - 2 = 1 and ends at 8 + 2 = 10, so the width is 9.
    box.w = static_cast<int>(std::ceil(x1)) + 2 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 2 - box.y;
    // Cutting to the clip means a shape clipped away completely has empty bounds, which
    // outsideOnly then skips.
    return clips_.empty() ? box : box.intersected(clips_.back());
}

Affine DrawContext::toPixels(const Affine& toWorld) const {
    // World y runs upward and SDL's runs downward, so y becomes height - y: at height 720, world y
    // 100 lands on 620.
    return Affine{1, 0, 0, -1, 0, height_} * toWorld;
}

float DrawContext::pixelScale(const Affine& toWorld) {
    // This is the length a local x unit has on screen. Rotation leaves it alone: scale 2 turned by
    // 90 degrees gives a = 0, b = 2 and still 2. The y scale is not considered.
    return Vec2{toWorld.a, toWorld.b}.length();
}

void DrawContext::quad(SDL_Texture* texture, const Rect& src, bool opaque, const Affine& toWorld,
                       const Rect& rect, Color color) {
    if (color.a < kInvisible || rect.w == 0 || rect.h == 0) return;
    Affine m = toPixels(toWorld);
    SDL_Color c = toSdl(color);
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    if (measuring_) {
        // Whatever affects the pixels goes into the hash. The return below comes before fan is
        // reached, so a rotated quad is recorded once.
        mixValue(texture), mixValue(src), mixValue(opaque), mixValue(m), mixValue(rect),
            mixValue(c);
        endCall(m, corners, 4);
        return;
    }
    if (outsideOnly(m, corners, 4)) return;
    // True for an upright quad without rotation, shear or mirroring; d is negative there because
    // toPixels flips y. Other quads go through fan.
    bool aligned = m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
    if (aligned) {
        // SDL wants the top left corner, which is the rectangle's upper edge in world space. At
        // height 100 with no scaling, y 10 and height 20 give a top of 100 - 30 = 70.
        SDL_FRect dst{m.a * rect.x + m.tx, m.d * (rect.y + rect.h) + m.ty, m.a * rect.w,
                      -m.d * rect.h};
        if (snapEdges_) dst = edgesRounded(dst);
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer_,
                                       c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // A clear costs next to nothing where a fill is a pass over every pixel; it ignores
            // the clip, so only an opaque fill of a whole unclipped frame clears.
            if (c.a == 255 && !hasOnly_ && clips_.empty() && dst.x <= 0 && dst.y <= 0 &&
                dst.x + dst.w >= width_ && dst.y + dst.h >= height_)
                SDL_RenderClear(renderer_);
            else
                SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w),
                   static_cast<int>(src.h)};
        SDL_SetTextureBlendMode(texture,
                                opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Tint and alpha stay set on the texture after the copy, so they are written each time it
        // is drawn.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &s, &dst);
        return;
    }
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    Vec2 pts[4] = {{rect.x, rect.y},
                   {rect.x + rect.w, rect.y},
                   {rect.x + rect.w, rect.y + rect.h},
                   {rect.x, rect.y + rect.h}};
    // Texture rows run downward, local y upward.
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    // The points start at the bottom left, so the first two take v1, the lower edge of the source
    // area.
    Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // fan converts to pixels itself, so it gets toWorld and not the converted matrix.
    fan(texture, toWorld, pts, uv, 4, color);
}

void DrawContext::fan(SDL_Texture* texture, const Affine& toWorld, const Vec2* points,
                      const Vec2* uv, int count, Color color) {
    if (color.a < kInvisible || count < 3) return;
    Affine m = toPixels(toWorld);
    SDL_Color c = toSdl(color);
    if (measuring_) {
        mixValue(texture), mixValue(m), mixValue(c), mixValue(count);
        mix(points, sizeof(Vec2) * count);
        if (uv) mix(uv, sizeof(Vec2) * count);
        endCall(m, points, count);
        return;
    }
    if (outsideOnly(m, points, count)) return;
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < count; ++i) {
        Vec2 p = m.apply(points[i]);
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = c;
        v.tex_coord = uv ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
        vertices_.push_back(v);
    }
    // The triangles share point 0, so four points give (0,1,2) and (0,2,3). This fills the outline
    // correctly when the points run around a convex shape.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    if (texture) {
        // The vertices already carry the colour; a tint left on the texture by quad would multiply
        // it a second time.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        // Without a texture SDL uses the renderer's own blend mode, which an opaque quad may have
        // left at NONE.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void DrawContext::pushClip(const Affine& toWorld, const Rect& rect) {
    Affine m = toPixels(toWorld);
    Vec2 corners[4] = {m.apply({rect.x, rect.y}), m.apply({rect.x + rect.w, rect.y}),
                       m.apply({rect.x, rect.y + rect.h}),
                       m.apply({rect.x + rect.w, rect.y + rect.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    // SDL clips to upright rectangles only, so a rotated clip becomes the box around its four
    // corners.
    for (auto& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    ClipRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(y1)) - r.y;
    // A nested clip can only shrink the area. It is pushed even when empty, so that each popClip
    // matches its pushClip.
    if (!clips_.empty()) r = r.intersected(clips_.back());
    clips_.push_back(r);
    applyClip();
}

void DrawContext::popClip() {
    // With an empty stack the pop does nothing, and applyClip falls back to the frame's limit or
    // to no clip.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void DrawContext::applyClip() {
    if (measuring_) return;  // each call records the clip it is drawn in
    if (clips_.empty() && !hasOnly_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The innermost clip already includes the outer ones, so it only has to be cut to the frame's
    // limit.
    ClipRect c = clips_.empty() ? only_ : clips_.back();
    if (hasOnly_) c = c.intersected(only_);
    // An empty SDL clip rectangle means "no clipping": keep one off-screen pixel instead.
    SDL_Rect r = c.w > 0 && c.h > 0 ? SDL_Rect{c.x, c.y, c.w, c.h} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace platform
