#pragma once

#include <cairo.h>

namespace assetgen {

// An 8-bit coverage mask (silhouettes, shadows, glows).
class Mask {
public:
    Mask(int width, int height);
    ~Mask();
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Marks as covered every pixel that cannot be reached from the border through open pixels,
    // so a glyph's inner holes become part of its silhouette.
    void fillHoles();
    // Box blur, three passes, approximating a Gaussian of the given radius.
    void blur(int radius);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
