#pragma once

#include <string>

#include "platform/math/Geometry.h"

struct SDL_Texture;

namespace platform {

// Borders of a sliced picture in pixels: the corners keep their size, edges and middle stretch.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A picture as the UI uses it: a texture owned by the Textures cache, its pixel size and the
// borders for sliced drawing. Cheap to copy; valid while the App lives. The texture may hold
// fewer pixels than the picture (kept at what the screen can show): sizes and borders stay in
// the picture's pixels, texels() maps them onto the texture.
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Insets border;
    bool opaque = false;  // every pixel fully opaque: drawn without blending when possible
    std::string name;
    float texelsX = 1, texelsY = 1;  // texture pixels per picture pixel

    bool valid() const { return texture != nullptr; }
    Rect texels(const Rect& r) const {
        return {r.x * texelsX, r.y * texelsY, r.w * texelsX, r.h * texelsY};
    }
};

}  // namespace platform
