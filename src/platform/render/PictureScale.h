#pragma once

struct SDL_Surface;

namespace platform {

// A smaller copy of a picture (factor < 1 of each side, at least one pixel), filtered with
// premultiplied alpha so that clear pixels leave no dark fringe; nullptr when it cannot be made.
// The caller frees both surfaces.
SDL_Surface* shrinkPicture(SDL_Surface* picture, float factor);

}  // namespace platform
