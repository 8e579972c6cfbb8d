/*
 * Draws chess pieces from font glyphs, in one look per theme and colour. draw combines a Look
 * (colours and effects) with a Placement (size and foot line), builds a filled silhouette mask,
 * and stacks layers from back to front: shadow, glow, rim, body with its details, then highlights.
 * Later layers cover earlier ones, so their order matters. writeAll saves each piece to its own
 * file, and writeContactSheet puts them all on one picture for viewing.
 */
#include "PieceArt.h"

#include <cmath>
#include <string>

#include "Mask.h"
#include "Noise.h"

namespace assetgen {

namespace {

// The outlined set starts here, and the solid set follows six code points later.
constexpr char32_t kWhiteKing = 0x2654;
// The font orders the glyphs king, queen, rook, bishop, knight, pawn.
constexpr int kGlyphOrder[6] = {5, 4, 3, 2, 1, 0};

// kind runs from 0 for the pawn to 5 for the king. A pawn gives 0x2659 outlined and 0x265F solid.
// Either colour of piece uses both forms.
char32_t glyphFor(int kind, bool solid) {
    return kWhiteKing + kGlyphOrder[kind] + (solid ? 6 : 0);
}

// The tables below fill this by position, so a field added in the middle would shift the values
// after it.
struct Look {
    unsigned light, mid, dark;  // body shading, top-left to bottom-right
    unsigned line;              // outline and inner details
    double lineAlpha;
    unsigned glow;  // halo around the figure (0 alpha for none)
    double glowAlpha;
    int glowRadius;
    double shadowAlpha;
    bool grain;      // wood grain over the body
    bool cylinder;   // lit from the left like a turned figure
    double rim = 0;  // width of a dark rim round the silhouette (0 for none)
    unsigned rimColour = 0;
};

// Any theme other than 1 to 3 gets the last look, the only one with cylinder shading and a rim.
Look lookFor(int theme, bool white) {
    switch (theme) {
        case 1:
            return white ? Look{0xFFFFFF, 0xF4EFE2, 0xD9D0BC, 0x1E1E1E, 1,    0,
                                0,        0,        0.35,     false,    false}
                         : Look{0x4A4A4A, 0x2A2A2A, 0x141414, 0xF0EDE6, 1,    0,
                                0,        0,        0.35,     false,    false};
        case 2:
            return white
                       ? Look{0xF6DDB0, 0xE2BC82, 0xC4935A, 0x4A2A0E, 1, 0, 0, 0, 0.4, true, false}
                       : Look{0x8A5530, 0x60361A, 0x3A1D0B, 0xF0CF8E, 1, 0, 0, 0, 0.4, true, false};
        case 3:
            return white ? Look{0xF4FCFF, 0xD6F1FB, 0xA9DDF0, 0x063A52, 1,    0x33D6FF,
                                0.9,      7,        0.35,     false,    false}
                         : Look{0x3A2A5C, 0x221838, 0x120C20, 0xFF5CB8, 1,    0xFF3EA5,
                                0.9,      7,        0.35,     false,    false};
        default:
            // Small on the board and seen over the pieces in front: strong inner lines and a
            // dark rim keep the figures apart from each other and from either square colour.
            return white ? Look{0xFFFFFF, 0xF2ECDE, 0xB4A990, 0x2E261A, 1, 0,       0,
                                0,        0.5,      false,    true,     8, 0x2A2418}
                         : Look{0x8C8C9C, 0x34343E, 0x0C0C12, 0xB4B4C4, 1,  0,       0,
                                0,        0.5,      false,    true,     10, 0x050508};
    }
}

struct Placement {
    double size, centreX, bottomY, yScale;
};

// Measures only the king and uses its scale for all kinds, so the pieces keep their relative
// heights and share one foot line.
Placement placementFor(const Fonts& fonts, int theme) {
    const double w = PieceArt::width(theme), h = PieceArt::height(theme);
    const Box king = fonts.glyphInk(Fonts::Face::Regular, glyphFor(5, true), 100);
    if (theme == 4) {
        // Tall figures standing on a floor shadow, stretched upward only a little: a king a
        // quarter higher than wide keeps the flat set's proportions, so its details read as
        // well, and reaches only a little into the square behind, whose figure stays in sight.
        const double size = 100 * (w * 0.88) / king.w;
        // For a width of 180 the king becomes 158.4 wide and 198 high; yScale is that height
        // divided by the height the font gives at this size.
        const double kingHeight = w * 0.88 * 1.25;
        return {size, w / 2, h - 26, kingHeight / (king.h * size / 100)};
    }
    // At a height of 180 the king is about 151 high and stands at 167.4, leaving some 16 pixels
    // above it.
    const double size = 100 * (h * 0.84) / king.h;
    return {size, w / 2, h * 0.93, 1.0};
}

// The caller owns the returned pattern and must destroy it. The cylinder variant runs from left to
// right and is brightest at about a third of the width; the other runs from top to bottom.
cairo_pattern_t* bodyPattern(const Look& look, double w, double top, double bottom) {
    cairo_pattern_t* p;
    if (look.cylinder) {
        p = cairo_pattern_create_linear(w * 0.1, 0, w * 0.9, 0);
        addStop(p, 0.0, look.mid);
        addStop(p, 0.28, look.light);
        addStop(p, 0.55, look.mid);
        addStop(p, 1.0, look.dark);
    } else {
        p = cairo_pattern_create_linear(0, top, 0, bottom);
        addStop(p, 0.0, look.light);
        addStop(p, 0.5, look.mid);
        addStop(p, 1.0, look.dark);
    }
    return p;
}

// Lays dark streaks over the area covered by the silhouette. It leaves the source of cr changed,
// so callers set or restore theirs afterwards.
void paintGrain(cairo_t* cr, cairo_surface_t* silhouette, int w, int h, uint32_t seed) {
    Canvas grain(w, h);
    cairo_surface_flush(grain.surface());
    unsigned char* data = cairo_image_surface_get_data(grain.surface());
    const int stride = cairo_image_surface_get_stride(grain.surface());
    const Noise noise(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double warp = noise.fractal(x / 40.0, y / 90.0, 3) * 6;
            const double ring = 0.5 + 0.5 * std::sin((x / 7.0) + warp * 2.2);
            // Cubing the wave narrows the streaks, and the factor 70 keeps even the darkest mostly
            // transparent.
            const auto a = static_cast<unsigned char>(std::pow(ring, 3) * 70);
            // ARGB32 holds colours already multiplied by alpha, hence the scaling by a: at a = 70
            // red is 11 and green is 5.
            uint32_t* px = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            *px = static_cast<uint32_t>(a) << 24 | (a * 0x2A / 255) << 16 | (a * 0x14 / 255) << 8;
        }
    }
    cairo_surface_mark_dirty(grain.surface());
    // The group makes the grain the current source, which the silhouette then masks.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, grain.surface(), 0, 0);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, silhouette, 0, 0);
}

void paintMask(cairo_t* cr, const Mask& mask, unsigned rgb, double alpha, double dx, double dy) {
    setRgb(cr, rgb, alpha);
    cairo_mask_surface(cr, mask.surface(), dx, dy);
}

}  // namespace

int PieceArt::width(int) {
    return 180;
}
// Theme 4 pictures are twice as high as wide, with room above the figure's foot for its extra
// height.
int PieceArt::height(int theme) {
    return theme == 4 ? 360 : 180;
}

// The canvas should measure width(theme) by height(theme), since the placement is worked out from
// those and not from the canvas.
void PieceArt::draw(Canvas& canvas, int theme, bool white, int kind) const {
    cairo_t* cr = canvas.cr();
    const int w = canvas.width(), h = canvas.height();
    const Look look = lookFor(theme, white);
    const Placement at = placementFor(fonts_, theme);
    // Starts a new path on each call, so the target holds just the requested glyph.
    auto path = [&](cairo_t* target, bool solid) {
        cairo_new_path(target);
        fonts_.glyphPath(target, Fonts::Face::Regular, glyphFor(kind, solid), at.size, at.centreX,
                         at.bottomY, at.yScale);
    };

    // The solid and outlined glyphs are filled together, so the mask covers the edges of both;
    // filling the holes then closes the inner details.
    Mask silhouette(w, h);
    path(silhouette.cr(), true);
    cairo_fill(silhouette.cr());
    path(silhouette.cr(), false);
    cairo_fill(silhouette.cr());
    silhouette.fillHoles();

    if (look.shadowAlpha > 0) {
        Mask shadow(w, h);
        if (look.cylinder) {
            cairo_save(shadow.cr());
            // A unit circle scaled to 79 by 14 pixels at width 180 makes the flat floor shadow.
            // Restoring before the fill does not alter the path already built.
            cairo_translate(shadow.cr(), w / 2.0, at.bottomY + 4);
            cairo_scale(shadow.cr(), w * 0.44, 14);
            cairo_arc(shadow.cr(), 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(shadow.cr());
            cairo_fill(shadow.cr());
            shadow.blur(6);
            paintMask(cr, shadow, 0x000000, look.shadowAlpha, 0, 0);
        }
        cairo_set_source_surface(shadow.cr(), silhouette.surface(), 0, 0);
        // SOURCE replaces the whole mask, wiping out the floor ellipse so that the same mask can
        // serve the figure's own shadow.
        cairo_set_operator(shadow.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(shadow.cr());
        shadow.blur(3);
        paintMask(cr, shadow, 0x000000, look.shadowAlpha, 3, 4);
    }
    if (look.glowAlpha > 0) {
        Mask glow(w, h);
        cairo_set_source_surface(glow.cr(), silhouette.surface(), 0, 0);
        cairo_paint(glow.cr());
        glow.blur(look.glowRadius);
        // Painting twice strengthens the faint outer part most: half coverage at 0.9 gives 0.45
        // after the first coat and about 0.6 after the second.
        paintMask(cr, glow, look.glow, look.glowAlpha, 0, 0);
        paintMask(cr, glow, look.glow, look.glowAlpha * 0.6, 0, 0);
    }

    // Stroked before the body, which then hides the inner half of the line: a rim of 8 shows about
    // 4 pixels outside the figure.
    if (look.rim > 0) {
        cairo_save(cr);
        path(cr, true);
        path(cr, false);
        cairo_set_line_width(cr, look.rim);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setRgb(cr, look.rimColour);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // Depends on the font size and not on the kind, so a shorter figure starts further down the
    // gradient instead of squeezing it.
    const double top = at.bottomY - at.size * at.yScale * 0.9;
    cairo_pattern_t* body = bodyPattern(look, w, top, at.bottomY);
    // White pieces get the body over the whole silhouette, with the outlined glyph on top as
    // lines.
    if (white) {
        cairo_set_source(cr, body);
        cairo_mask_surface(cr, silhouette.surface(), 0, 0);
        if (look.grain) paintGrain(cr, silhouette.surface(), w, h, 11 + kind);
        path(cr, false);
        setRgb(cr, look.line, look.lineAlpha);
        if (look.rim > 0) {
            cairo_fill_preserve(cr);
            // Thickens the inner lines: a rim of 8 adds a stroke about 2.7 wide, half of it on
            // each side of the contour.
            cairo_set_line_width(cr, look.rim / 3);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    } else {
        // Dark pieces work the other way round. The silhouette is laid down in the line colour and
        // the solid glyph covers it, so the gaps in that glyph show as light details.
        paintMask(cr, silhouette, look.line, look.lineAlpha, 0, 0);
        path(cr, true);
        cairo_set_source(cr, body);
        cairo_fill_preserve(cr);
        if (look.grain) {
            cairo_save(cr);
            // Clipping to the solid glyph keeps the grain off the light details.
            cairo_clip(cr);
            paintGrain(cr, silhouette.surface(), w, h, 23 + kind);
            cairo_restore(cr);
        }
        // fill_preserve leaves the path in place when there is no grain, and it must not leak into
        // later drawing.
        cairo_new_path(cr);
    }
    cairo_pattern_destroy(body);

    if (look.cylinder) {
        // A soft highlight down the lit side gives the figures their rounded look.
        cairo_pattern_t* shine = cairo_pattern_create_linear(w * 0.22, 0, w * 0.42, 0);
        // Both ends are fully transparent and cairo extends them outwards, so only the band
        // between 0.22 and 0.42 of the width brightens.
        addStop(shine, 0, 0xFFFFFF, 0);
        addStop(shine, 0.5, 0xFFFFFF, white ? 0.35 : 0.22);
        addStop(shine, 1, 0xFFFFFF, 0);
        cairo_set_source(cr, shine);
        cairo_mask_surface(cr, silhouette.surface(), 0, 0);
        cairo_pattern_destroy(shine);
        // Darker towards the foot, as a figure standing on the board is.
        cairo_pattern_t* foot = cairo_pattern_create_linear(0, top, 0, at.bottomY);
        // The upper 70 percent stays untouched; the darkening grows to 0.22 only over the rest.
        addStop(foot, 0, 0x000000, 0);
        addStop(foot, 0.7, 0x000000, 0);
        addStop(foot, 1, 0x000000, 0.22);
        cairo_set_source(cr, foot);
        cairo_mask_surface(cr, silhouette.surface(), 0, 0);
        cairo_pattern_destroy(foot);
    }
}

bool PieceArt::writeAll(const std::filesystem::path& root) const {
    bool ok = true;
    for (int theme = 1; theme <= kThemes; ++theme) {
        for (bool white : {true, false}) {
            for (int kind = 0; kind < 6; ++kind) {
                Canvas canvas(width(theme), height(theme));
                draw(canvas, theme, white, kind);
                // The letter is looked up by kind, so kLetters has to keep the same order as
                // kGlyphOrder.
                const std::string name =
                    std::to_string(theme) + "_" + (white ? "w" : "b") + kLetters[kind] + "@2x.png";
                ok = canvas.save(root / "Textures/Game" / name) && ok;
            }
        }
    }
    return ok;
}

// One row per theme, with the six white kinds on the left and the six dark ones on the right. A
// cell of 200 x 380 leaves 10 pixels around the largest picture, 180 x 360.
bool PieceArt::writeContactSheet(const std::filesystem::path& file) const {
    constexpr int cell = 200, rowHeight = 380;
    Canvas sheet(12 * cell, kThemes * rowHeight);
    cairo_t* cr = sheet.cr();
    for (int row = 0; row < kThemes; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Alternates the two square colours, so pieces can be judged against both light and
            // dark.
            setRgb(cr, (col + row) % 2 ? 0x769656 : 0xEEEED2);
            cairo_rectangle(cr, col * cell, row * rowHeight, cell, rowHeight);
            cairo_fill(cr);
            Canvas piece(width(row + 1), height(row + 1));
            draw(piece, row + 1, col < 6, col % 6);
            // The offset places the piece's top left corner, so the lower pictures sit at the top
            // of their cell.
            cairo_set_source_surface(cr, piece.surface(), col * cell + 10, row * rowHeight + 10);
            cairo_paint(cr);
        }
    }
    return sheet.save(file);
}

}  // namespace assetgen
