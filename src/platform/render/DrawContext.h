#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Fonts;
struct Sprite;

// Drawing primitives in world space (pixels, y upward) for the graphics; flips to the
// renderer's y-down pixels. Axis-aligned pictures use the renderer's copy, anything turned or
// mirrored goes through triangle geometry. Fully transparent draws are skipped.
class DrawContext {
public:
    DrawContext(SDL_Renderer* renderer, Fonts& fonts);

    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
        PixelRect united(const PixelRect& o) const;
        PixelRect intersected(const PixelRect& o) const;
    };
    // One draw call of a measuring pass: what it draws and the pixels it can touch.
    struct Drawn {
        std::uint64_t hash = 0;
        PixelRect bounds;
    };

    // measuring: the pass only sums up what it would draw into signature() and drawn(), and
    // draws nothing, so a frame equal to the last one drawn need not be drawn again, and one
    // that differs in a few calls only needs their pixels redrawn. `only`: every draw is
    // clipped to it (the rest of the target keeps its pixels).
    void beginFrame(Vec2 outputPixels, bool measuring = false, const PixelRect* only = nullptr);
    std::uint64_t signature() const { return signature_; }
    const std::vector<Drawn>& drawn() const { return drawn_; }
    // A released texture's address may come back for different pixels: whoever destroys one
    // of the textures drawn here says so, and the next frame counts as changed.
    static void textureReleased() { ++textureEpoch_; }
    static std::uint64_t textureEpoch() { return textureEpoch_; }
    SDL_Renderer* sdl() const { return renderer_; }
    Fonts& fonts() { return fonts_; }

    // The texture's pixel rectangle `src` (x, y from its top left) drawn over `rect` in the
    // space toWorld maps; a null texture fills with the colour.
    void quad(SDL_Texture* texture, const Rect& src, bool opaque, const Affine& toWorld,
              const Rect& rect, Color color);
    // A fan around vertex 0 (local points, texture coordinates 0..1 of the whole texture).
    void fan(SDL_Texture* texture, const Affine& toWorld, const Vec2* points, const Vec2* uv,
             int count, Color color);
    // Clip to the pixel bounds of a rectangle in toWorld's space; nests (intersection).
    void pushClip(const Affine& toWorld, const Rect& rect);
    void popClip();
    // Pixels per design unit along x of a transform (for crisp text).
    static float pixelScale(const Affine& toWorld);

private:
    Affine toPixels(const Affine& toWorld) const;
    void applyClip();
    void mix(const void* data, std::size_t bytes);
    // Measuring: closes the call whose data was mixed, covering the points (pixel space).
    void endCall(const Affine& toPixels, const Vec2* points, int count);
    // Pixels the points (local) can touch, within the clip.
    PixelRect bounds(const Affine& toPixels, const Vec2* points, int count) const;
    // A partial frame skips what lies wholly outside its pixels.
    bool outsideOnly(const Affine& toPixels, const Vec2* points, int count) const;
    template <class T>
    void mixValue(const T& value) {
        mix(&value, sizeof value);
    }

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    // SDL's software renderer cuts a rectangle's position and size to whole pixels each on its
    // own, which opens one-pixel gaps between pieces that meet between pixels; its rectangles
    // are rounded edge by edge here instead.
    bool snapEdges_ = false;
    float width_ = 0, height_ = 0;
    bool measuring_ = false;
    std::uint64_t signature_ = 0;
    std::uint64_t call_ = 0;
    std::vector<Drawn> drawn_;
    PixelRect only_;
    bool hasOnly_ = false;
    static inline std::uint64_t textureEpoch_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    using ClipRect = PixelRect;
    std::vector<ClipRect> clips_;
};

}  // namespace platform
