#pragma once

#include <string>

struct SDL_Texture;

namespace platform {

// Borders of a sliced picture in pixels: the corners keep their size, edges and middle stretch.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A picture as the UI uses it: a texture owned by the Textures cache, its pixel size and the
// borders for sliced drawing. Cheap to copy; valid while the App lives.
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Insets border;
    bool opaque = false;  // every pixel fully opaque: drawn without blending when possible
    std::string name;

    bool valid() const { return texture != nullptr; }
};

}  // namespace platform
