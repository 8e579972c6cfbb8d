/*
 * Paints the background pictures and saves one PNG for each row of the scene table. A scene is
 * built in layers, each drawn over the last: gradient, soft lights, chequered floor and darkened
 * edges. The lights are placed by hashing the scene's fixed seed, so the same picture comes out
 * each time.
 */
#include "BackgroundArt.h"

#include <cmath>
#include <string>

#include "Canvas.h"
#include "Noise.h"

namespace assetgen {

namespace {

struct Scene {
    unsigned top, bottom;  // vertical gradient
    unsigned glow;         // colour of the soft lights
    double glowAlpha;
    double checkerAlpha;  // faint chequer pattern in perspective near the bottom
    unsigned seed;
};

// The row number becomes the number in the file name, so reordering rows changes which picture a
// number stands for. If kCount grew without a new row, the added scene would be all zeros, a black
// picture.
constexpr Scene kScenes[BackgroundArt::kCount] = {
    {0x1E3A5F, 0x0B1628, 0x6FA8FF, 0.18, 0.07, 101},  // midnight blue
    {0x6B4426, 0x2E1A0C, 0xFFC27A, 0.16, 0.08, 102},  // warm study
    {0x2F6B4F, 0x0F2A1E, 0xB6F5C8, 0.14, 0.07, 103},  // green felt
    {0x5B2C6F, 0x1C0B2A, 0xFF8AD8, 0.20, 0.06, 104},  // dusk violet
    {0x4A5563, 0x1A1F26, 0xDDE6F0, 0.12, 0.08, 105},  // slate
    {0x0D1B2A, 0x02060C, 0x35D8FF, 0.24, 0.10, 106},  // neon night
};

void drawScene(Canvas& canvas, const Scene& scene) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(sky, 0, scene.top);
    addStop(sky, 1, scene.bottom);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Soft out-of-focus lights, placed by the scene's seed.
    const Noise noise(scene.seed);
    for (int i = 0; i < 14; ++i) {
        // The second argument gives position, radius and brightness their own hash values, so they
        // do not move together.
        const double x = noise.hash(i, 1) * w, y = noise.hash(i, 2) * h * 0.7;
        const double r = 40 + noise.hash(i, 3) * 120;
        cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(light, 0, scene.glow, scene.glowAlpha * (0.4 + noise.hash(i, 4) * 0.6));
        // Same colour with alpha 0 at the radius, so the circle has no visible edge.
        addStop(light, 1, scene.glow, 0);
        cairo_set_source(cr, light);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
    }

    // A chequered floor fading into the distance.
    const double horizon = h * 0.62, eyeX = w / 2;
    for (int row = 0; row < 10; ++row) {
        // The power crowds the rows towards the horizon: row 1 starts at about 0.016 of the
        // floor's height, row 5 at 0.29 and row 10 at 1.
        auto depth = [&](int r) { return horizon + (h - horizon) * std::pow(r / 10.0, 1.8); };
        const double y0 = depth(row), y1 = depth(row + 1);
        for (int col = -8; col < 8; ++col) {
            // Compared with 0 because the remainder of a negative sum is -1, as for row 1 and
            // column -8.
            if ((row + col) % 2 != 0) continue;
            auto xAt = [&](double c, double y) {
                // A column is 90 * 2.2 = 198 pixels wide at the bottom edge and shrinks to nothing
                // at the horizon, so the column lines meet at eyeX.
                return eyeX + c * 90 * (y - horizon) / (h - horizon) * 2.2;
            };
            cairo_move_to(cr, xAt(col, y0), y0);
            cairo_line_to(cr, xAt(col + 1, y0), y0);
            cairo_line_to(cr, xAt(col + 1, y1), y1);
            cairo_line_to(cr, xAt(col, y1), y1);
            cairo_close_path(cr);
        }
    }
    // The tiles have been gathered into one path, so a single fill lets one gradient run over the
    // whole floor.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, horizon, 0, h);
    addStop(fade, 0, 0xFFFFFF, 0);
    addStop(fade, 1, 0xFFFFFF, scene.checkerAlpha);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);

    // Clear inside the first circle. Past the second, cairo carries the last stop on, so the
    // corners keep the full 0.45.
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(w / 2, h * 0.45, w * 0.3, w / 2, h * 0.45, h * 0.75);
    addStop(vignette, 0, 0x000000, 0);
    addStop(vignette, 1, 0x000000, 0.45);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

}  // namespace

bool BackgroundArt::writeAll(const std::filesystem::path& root) const {
    bool ok = true;
    for (int i = 0; i < kCount; ++i) {
        Canvas canvas(kWidth, kHeight);
        drawScene(canvas, kScenes[i]);
        const auto name = "Background_" + std::to_string(i) + ".png";
        // Saving comes before "&& ok", so a failure does not keep the later pictures from being
        // written, yet the result stays false.
        ok = canvas.save(root / "Textures/Backgrounds" / name) && ok;
    }
    return ok;
}

}  // namespace assetgen
