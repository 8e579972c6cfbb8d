/*
 * Edits the bytes of an 8-bit cairo surface directly, to close holes in a shape or to soften it.
 * Both operations flush the surface before touching its bytes and mark it dirty afterwards, so
 * cairo drawing can come before and after them.
 */
#include "Mask.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace assetgen {

Mask::Mask(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)),
      cr_(cairo_create(surface_)) {}

Mask::~Mask() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Mask::fillHoles() {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<char> outside(static_cast<size_t>(width_) * height_, 0);
    std::deque<int> open;
    // Queues an open pixel once. Coverage of 128 or more counts as a wall, and only the four
    // direct neighbours are followed, so the fill does not slip through a diagonal gap.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        const int i = y * width_ + x;
        if (outside[i] || data[y * stride + x] >= 128) return;
        outside[i] = 1;
        open.push_back(i);
    };
    for (int x = 0; x < width_; ++x) visit(x, 0), visit(x, height_ - 1);
    for (int y = 0; y < height_; ++y) visit(0, y), visit(width_ - 1, y);
    while (!open.empty()) {
        const int i = open.front();
        open.pop_front();
        const int x = i % width_, y = i / width_;
        visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    // Wall pixels become fully opaque too, while fainter edge pixels reached from outside keep
    // their coverage.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!outside[y * width_ + x]) data[y * stride + x] = 255;
    cairo_surface_mark_dirty(surface_);
}

void Mask::blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<int> line(std::max(width_, height_));
    // Averages one row or column with a running sum; step is 1 along a row and the stride down a
    // column. It reads from a copy because the results overwrite the source. With radius 1, the
    // values 0 0 255 0 0 become 0 85 85 85 0.
    auto pass = [&](int count, int step, unsigned char* start) {
        int sum = 0;
        const int window = 2 * radius + 1;
        for (int i = 0; i < count; ++i) line[i] = start[i * step];
        // Positions past the ends repeat the end pixel, so the window always holds 2 * radius + 1
        // values.
        for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, count - 1)];
        for (int i = 0; i < count; ++i) {
            start[i * step] = static_cast<unsigned char>(sum / window);
            sum += line[std::min(i + radius + 1, count - 1)] - line[std::max(i - radius, 0)];
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height_; ++y) pass(width_, 1, data + y * stride);
        for (int x = 0; x < width_; ++x) pass(height_, stride, data + x);
    }
    cairo_surface_mark_dirty(surface_);
}

}  // namespace assetgen
