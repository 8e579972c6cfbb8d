/*
 * Paints chessboards pixel by pixel and saves them as PNG files. writeAll walks two tables of
 * styles and hands each entry to draw, which also works at other sizes. For each pixel draw asks
 * texel for a brightness change, applies it to the square's colour at low resolution, scales the
 * result up with cairo and strokes the grid on top. The seed in a style fixes its noise, so the
 * same style and size give the same board.
 */
#include "BoardArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Noise.h"

namespace assetgen {

namespace {

// Theme 1 uses the first entry, so the order here decides which ChessBoard file gets which look.
constexpr BoardArt::Style kThemeBoards[4] = {
    {0xEEEED2, 0x769656, BoardArt::Texture::Flat, 1},
    {0xE8C896, 0xA86F3D, BoardArt::Texture::Wood, 2},
    {0x2C3E5A, 0x141E33, BoardArt::Texture::Neon, 3},
    {0xECE6DA, 0x8E8576, BoardArt::Texture::Marble, 4},
};

// The index goes into the file name, so moving an entry changes the picture behind a BoardChoice
// number.
constexpr BoardArt::Style kChoiceBoards[BoardArt::kChoices] = {
    {0xF0D9B5, 0xB58863, BoardArt::Texture::Flat, 10},    // classic tan
    {0xDEB887, 0x8B5A2B, BoardArt::Texture::Wood, 11},    // walnut
    {0xDEE3E6, 0x8CA2AD, BoardArt::Texture::Flat, 12},    // blue grey
    {0xF2F0EA, 0x6F7F74, BoardArt::Texture::Marble, 13},  // green marble
    {0x3A3350, 0x1C1830, BoardArt::Texture::Neon, 14},    // night violet
    {0xF6E3CF, 0xD0806A, BoardArt::Texture::Flat, 15},    // coral sand
};

// Brightness change in [-1, 1] for a point of square (file, rank), local coordinates in [0, 1).
double texel(const BoardArt::Style& style, const Noise& noise, int file, int rank, double u,
             double v) {
    // gx and gy run on across the whole board, so textures sampled with them cross square borders
    // without a seam, while u and v restart in each square.
    const double gx = file + u, gy = rank + v;
    switch (style.texture) {
        case BoardArt::Texture::Flat:
            return (noise.fractal(gx * 6, gy * 6, 3) - 0.5) * 0.12;
        case BoardArt::Texture::Wood: {
            // Planks run across on one colour and along on the other, as laid parquet does.
            const bool across = (file + rank) % 2 == 0;
            const double a = across ? u : v, b = across ? v : u;
            // Shifts each square by up to 40 noise units, so that neighbouring planks do not show
            // the same grain.
            const double offset = noise.hash(file, rank) * 40;
            const double warp = noise.fractal(a * 1.2 + offset, b * 3, 3);
            // The fourth power leaves narrow dark rings with plain wood between them: a wave value
            // of 0.5 drops to about 0.06.
            const double ring =
                std::pow(0.5 + 0.5 * std::sin((b * 9 + warp * 4 + offset) * 2.6), 4);
            return -ring * 0.18 + (noise.fractal(a * 2 + offset, b * 24, 2) - 0.5) * 0.16;
        }
        case BoardArt::Texture::Marble: {
            const double turbulence = noise.fractal(gx * 1.2, gy * 1.2, 5);
            // Veins lie where the sine crosses zero. The small exponent below keeps them thin: a
            // vein value of 0.5 darkens by only about 0.03, a value of 0 by 0.4.
            const double vein = std::abs(std::sin((gx + gy) * 2.2 + turbulence * 9));
            return (std::pow(vein, 0.12) - 1) * 0.4 + (turbulence - 0.5) * 0.12;
        }
        case BoardArt::Texture::Neon: {
            // Distance to the nearest side of the square. The glow is 0.9 on the side itself and
            // about 0.05 a tenth of a square further in.
            const double edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            return std::exp(-edge * 28) * 0.9 + (noise.fractal(gx * 4, gy * 4, 2) - 0.5) * 0.06;
        }
    }
    return 0;
}

// Moves each channel towards white for a positive amount and towards black for a negative one: 118
// becomes 126 at 0.06 and 111 at -0.06.
unsigned shade(unsigned rgb, double amount) {
    auto channel = [&](int shift) {
        const double c = ((rgb >> shift) & 255) / 255.0;
        const double out = amount >= 0 ? c + (1 - c) * amount : c * (1 + amount);
        return static_cast<unsigned>(std::lround(std::clamp(out, 0.0, 1.0) * 255)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

// theme counts from 1 and must lie in 1 to 4, the range of the table.
BoardArt::Style BoardArt::themeStyle(int theme) {
    return kThemeBoards[theme - 1];
}

void BoardArt::draw(cairo_t* cr, int size, const Style& style) {
    // Textures are computed at a quarter of the size and smoothed up: the grain stays soft and
    // the generator stays fast.
    const int low = std::max(8 * 8, size / 4);
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, low, low);
    unsigned char* data = cairo_image_surface_get_data(texture);
    const int stride = cairo_image_surface_get_stride(texture);
    const Noise noise(style.seed);
    const double square = low / 8.0;
    // Zero doubles as the mark for the other textures, so the line colour itself must not be 0.
    const unsigned neonLine = style.texture == Texture::Neon ? 0x35D8FF : 0;
    for (int y = 0; y < low; ++y) {
        for (int x = 0; x < low; ++x) {
            const int file = static_cast<int>(x / square);
            // Picture rows run down while ranks run up: row 0 belongs to rank 7, and v grows
            // towards the top.
            const int rank = 7 - static_cast<int>(y / square);
            const double u = x / square - file, v = 1 - (y / square - (7 - rank));
            const bool dark = (file + rank) % 2 == 0;
            const double t = texel(style, noise, file, rank, u, v);
            // Neon keeps the plain square colour here, because t serves below as the share of line
            // colour to mix in.
            unsigned rgb = shade(dark ? style.dark : style.light, neonLine ? 0 : t);
            if (neonLine) {
                auto mix = [&](int shift) {
                    const double a = ((rgb >> shift) & 255), b = ((neonLine >> shift) & 255);
                    // Noise can pull t below 0, and the clamp then leaves the square colour
                    // unchanged. On a light neon square t = 0.9 gives k = 0.72, which takes green
                    // from 62 to 172.
                    const double k = std::clamp(t * (dark ? 0.55 : 0.8), 0.0, 1.0);
                    return static_cast<unsigned>(a + (b - a) * k) << shift;
                };
                rgb = mix(16) | mix(8) | mix(0);
            }
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = rgb;
        }
    }
    cairo_surface_mark_dirty(texture);
    cairo_save(cr);
    const double scale = static_cast<double>(size) / low;
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, texture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Repeats the border pixels, so that smoothing does not fade the board's outer edge into
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(texture);

    // A fine inner edge on every square keeps the grid crisp after the smoothing.
    const double cell = size / 8.0;
    cairo_set_line_width(cr, std::max(1.0, size / 720.0));
    // All 64 rectangles go into one path with a single stroke, so overlapping lines are not
    // darkened twice.
    for (int i = 0; i < 64; ++i) {
        const int file = i % 8, rank = i / 8;
        cairo_rectangle(cr, file * cell + 0.5, (7 - rank) * cell + 0.5, cell - 1, cell - 1);
    }
    setRgb(cr, 0x000000, style.texture == Texture::Neon ? 0.25 : 0.06);
    cairo_stroke(cr);
}

bool BoardArt::writeAll(const std::filesystem::path& root) const {
    const auto folder = root / "Textures/Game/ChessBoards";
    bool ok = true;
    for (int theme = 1; theme <= 4; ++theme) {
        Canvas canvas(kSize, kSize);
        draw(canvas.cr(), kSize, themeStyle(theme));
        // save stands before ok, so an earlier failure does not keep the remaining files from
        // being written.
        ok = canvas.save(folder / ("ChessBoard_" + std::to_string(theme) + "@2x.png")) && ok;
    }
    for (int choice = 0; choice < kChoices; ++choice) {
        Canvas canvas(kSize, kSize);
        draw(canvas.cr(), kSize, kChoiceBoards[choice]);
        ok = canvas.save(folder / ("BoardChoice_" + std::to_string(choice) + "@2x.png")) && ok;
    }
    return ok;
}

}  // namespace assetgen
