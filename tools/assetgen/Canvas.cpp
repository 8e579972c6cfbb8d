/*
 * Holds a cairo picture from creation to PNG file, with small helpers that turn 0xRRGGBB colours
 * and rounded boxes into cairo calls.
 */
#include "Canvas.h"

#include <algorithm>
#include <numbers>
#include <system_error>

#include "platform/base/Log.h"

namespace assetgen {

// cr_ is built from surface_, so surface_ must stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::save(const std::filesystem::path& path) const {
    std::error_code ec;
    // An error here is not reported by itself; if the folder is really missing, the write below
    // fails and logs it.
    std::filesystem::create_directories(path.parent_path(), ec);
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        platform::Log::error("assetgen: cannot write " + path.string() + ": " +
                             cairo_status_to_string(status));
        return false;
    }
    return true;
}

void setRgb(cairo_t* cr, unsigned rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                          (rgb & 255) / 255.0, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, unsigned rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 255) / 255.0,
                                      ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// Adds to the current path without clearing it. The radius is cut to half the shorter side, so a
// 100 x 20 box asked for 30 gets 10.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double q = std::numbers::pi / 2;
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, q);
    cairo_arc(cr, x + r, y + h - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

}  // namespace assetgen
