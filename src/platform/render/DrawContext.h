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

    // measuring: the pass only sums up what it would draw into signature() and draws nothing,
    // so a frame equal to the last one drawn need not be drawn again.
    void beginFrame(Vec2 outputPixels, bool measuring = false);
    std::uint64_t signature() const { return signature_; }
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
    template <class T>
    void mixValue(const T& value) {
        mix(&value, sizeof value);
    }

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    float height_ = 0;
    bool measuring_ = false;
    std::uint64_t signature_ = 0;
    static inline std::uint64_t textureEpoch_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> clips_;
};

}  // namespace platform
