#include "AppIcon.h"

#include <string>

#include "Canvas.h"

namespace assetgen {

bool AppIcon::writeAll(const std::filesystem::path& out) const {
    bool ok = true;
    for (int size : kSizes)
        ok = write(out / "Icons" / ("chess_" + std::to_string(size) + ".png"), size) && ok;
    return ok;
}

// A rounded tile of four board squares with a white knight standing on it. Drawn at each size
// rather than scaled, so the small ones stay crisp.
bool AppIcon::write(const std::filesystem::path& file, int size) const {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    const double margin = s / 16;
    const double tile = s - 2 * margin;
    roundedRect(cr, margin, margin, tile, tile, tile * 0.18);
    cairo_save(cr);
    cairo_clip(cr);
    const unsigned light = 0xEEDDB4, dark = 0x6F8F4E;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            setRgb(cr, (row + col) % 2 ? dark : light);
            cairo_rectangle(cr, margin + col * tile / 2, margin + row * tile / 2, tile / 2,
                            tile / 2);
            cairo_fill(cr);
        }
    cairo_restore(cr);

    // The black glyph filled in the piece's colour, the white glyph's outline drawn over it.
    const Box box{margin + tile * 0.14, margin + tile * 0.1, tile * 0.72, tile * 0.8};
    fonts_.fitGlyphPath(cr, Fonts::Face::Regular, U'\u265E', box);
    setRgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    fonts_.fitGlyphPath(cr, Fonts::Face::Regular, U'\u2658', box);
    setRgb(cr, 0x202020);
    cairo_fill(cr);
    return canvas.save(file);
}

}  // namespace assetgen
