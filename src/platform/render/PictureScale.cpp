/*
 * Shrinks a surface in stages: convert to RGBA bytes and premultiply, halve while both sides are
 * at least twice the goal, then stretch linearly for what is left and divide the alpha out again.
 * One working surface is handed from stage to stage and the one before is freed, so a failed
 * allocation ends in nullptr with the input untouched.
 */
#include "platform/render/PictureScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

void forEachPixel(SDL_Surface* s, void (*f)(Uint8* rgba)) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) f(row + x * 4);
    }
}

void premultiply(Uint8* p) {
    // Adding 127 rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<Uint8>((p[i] * p[3] + 127) / 255);
}

// Clear pixels are left alone, as there is no alpha to divide by. The min keeps a colour above its
// alpha from wrapping in the byte: 101 at alpha 100 would give 258.
void unpremultiply(Uint8* p) {
    if (p[3] == 0) return;
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<Uint8>(std::min(255, (p[i] * 255 + p[3] / 2) / p[3]));
}

// Each pixel the mean of a 2 x 2 block: a bilinear stretch alone skips source pixels when
// shrinking by more than half.
SDL_Surface* halve(SDL_Surface* s) {
    const int w = std::max(1, s->w / 2), h = std::max(1, s->h / 2);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* r0 =
            static_cast<const Uint8*>(s->pixels) + std::min(2 * y, s->h - 1) * s->pitch;
        const auto* r1 =
            static_cast<const Uint8*>(s->pixels) + std::min(2 * y + 1, s->h - 1) * s->pitch;
        auto* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            // The clamp matters only for a side of one pixel, where both samples read that pixel.
            const int x0 = std::min(2 * x, s->w - 1) * 4, x1 = std::min(2 * x + 1, s->w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                o[x * 4 + c] =
                    static_cast<Uint8>((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

SDL_Surface* shrinkPicture(SDL_Surface* picture, float factor) {
    const int w = std::max(1, static_cast<int>(std::lround(picture->w * factor)));
    const int h = std::max(1, static_cast<int>(std::lround(picture->h * factor)));
    SDL_Surface* work = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!work) return nullptr;
    forEachPixel(work, premultiply);
    // 1000 x 600 by 0.2 aims at 200 x 120: halving gives 500 x 300, then 250 x 150, and the
    // stretch does the rest.
    while (work && work->w >= 2 * w && work->h >= 2 * h) {
        SDL_Surface* half = halve(work);
        SDL_FreeSurface(work);
        work = half;
    }
    if (!work) return nullptr;
    if (work->w != w || work->h != h) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (out && SDL_SoftStretchLinear(work, nullptr, out, nullptr) != 0) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
        SDL_FreeSurface(work);
        work = out;
    }
    if (work) forEachPixel(work, unpremultiply);
    return work;
}

}  // namespace platform
