#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

// One ARGB picture being drawn; owns its cairo surface and context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the picture, creating missing folders; false (and a log line) on failure.
    bool save(const std::filesystem::path& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setRgb(cairo_t* cr, unsigned rgb, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, unsigned rgb, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace assetgen
