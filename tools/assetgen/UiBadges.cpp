/*
 * Paints the coloured badge, map and theme pictures with cairo and writes each as a PNG. Small
 * helpers draw one motif each (medal, star, padlock, trophy), and writeAll combines them in
 * painter lambdas that it hands to writePicture with a size and a shadow strength. The helpers
 * share the cairo context: each builds a path and consumes it by filling or stroking, so the next
 * one starts with an empty path. starPath is the exception and leaves its path to the caller.
 * Failures are gathered into one result while the remaining pictures are still written.
 */
#include "UiBadges.h"

#include <cmath>
#include <string>

#include "BoardArt.h"
#include "Canvas.h"
#include "Picture.h"

namespace assetgen {

namespace {

constexpr double kPi = M_PI;

// A round medal: rim, domed face and a gleam at the top.
void medal(cairo_t* cr, double cx, double cy, double r, unsigned light, unsigned dark) {
    // This full disc in the dark colour stays visible as the rim, because the face drawn over it
    // reaches only 0.88 of the radius.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setRgb(cr, dark);
    cairo_fill(cr);
    cairo_pattern_t* face =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r * 0.92);
    // The light stop sits up and to the left of the centre, which makes the face look domed and
    // lit from there.
    addStop(face, 0, light);
    addStop(face, 1, dark);
    cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * kPi);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The ellipse is a unit circle under a stretched transform. Cairo fixes path points as they
    // are added, so restoring before the fill keeps the shape while later drawing gets its normal
    // scale back.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, r * 0.55, r * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setRgb(cr, 0xFFFFFF, 0.22);
    cairo_fill(cr);
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius. Angle -90 degrees
// points up because y grows downward, so the first point is (cx, cy - outer). The closed path is
// left for the caller to fill or stroke.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double w, double h, bool filled) {
    // The centre sits a little below the middle because a five-pointed star reaches a full radius
    // upward but only about 0.81 of it downward.
    starPath(cr, w / 2, h * 0.53, w * 0.46, w * 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (filled) {
        cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(gold, 0, 0xFFF176);
        addStop(gold, 1, 0xF2A516);
        cairo_set_source(cr, gold);
        // Filling with preserve keeps the path for the outline; the colour set last in either
        // branch is the one the shared stroke below uses.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gold);
        setRgb(cr, 0xB86E00);
    } else {
        setRgb(cr, 0x000000, 0.3);
        cairo_fill_preserve(cr);
        setRgb(cr, 0xFFFFFF, 0.55);
    }
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
}

// cy is the top edge of the lock's body, not its middle. With line width the shackle reaches about
// 0.44 s above it and the body 0.56 s below, so callers pass a cy somewhat above the picture's
// centre.
void padlock(cairo_t* cr, double cx, double cy, double s, unsigned light, unsigned dark) {
    // From pi to 2 pi the arc runs over the top and ends on the right, where the right leg
    // continues it; the left leg is a separate line. Both legs end 0.05 s below cy, so the body
    // painted afterwards hides their ends.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.28, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.28, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.05);
    cairo_set_line_width(cr, s * 0.11);
    setRgb(cr, 0xC9CED6);
    cairo_stroke(cr);
    roundedRect(cr, cx - s * 0.42, cy, s * 0.84, s * 0.56, s * 0.1);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, cy, 0, cy + s * 0.56);
    addStop(body, 0, light);
    addStop(body, 1, dark);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_arc(cr, cx, cy + s * 0.22, s * 0.08, 0, 2 * kPi);
    // The move starts a new subpath for the keyhole's slot. Stroking with preserve draws the slot
    // and the circle's edge, then the fill closes the circle.
    cairo_move_to(cr, cx, cy + s * 0.24);
    cairo_line_to(cr, cx, cy + s * 0.4);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, 0x3A2A00, 0.7);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void glyph(cairo_t* cr, const Fonts& fonts, char32_t code, Box box, unsigned rgb) {
    // Chess figures come from the regular face, as on the pieces.
    const bool chess = code >= 0x2654 && code <= 0x265F;
    // For example, the half sign 0x00BD takes the bold face and the knight 0x265E the regular one.
    fonts.fitGlyphPath(cr, chess ? Fonts::Face::Regular : Fonts::Face::Bold, code, box);
    setRgb(cr, rgb);
    cairo_fill(cr);
}

void trophy(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The coordinates below are on a 256 by 256 grid, stretched here to the real size.
    cairo_scale(cr, w / 256, h / 256);
    // Cup, handles, stem and foot in gold.
    cairo_move_to(cr, 80, 62);
    cairo_line_to(cr, 176, 62);
    cairo_curve_to(cr, 176, 130, 156, 150, 128, 154);
    cairo_curve_to(cr, 100, 150, 80, 130, 80, 62);
    cairo_close_path(cr);
    // The stem overlaps the bottom of the cup. Both outlines run clockwise, so under cairo's
    // default winding rule the overlap stays filled instead of becoming a hole.
    cairo_rectangle(cr, 120, 150, 16, 30);
    roundedRect(cr, 92, 178, 72, 20, 6);
    // One gradient runs across the cup's width, so cup, stem and foot share a single bright band
    // near x = 123. The handles lie outside 80 to 176 and take the end colours.
    cairo_pattern_t* gold = cairo_pattern_create_linear(80, 0, 176, 0);
    addStop(gold, 0, 0xFFE27A);
    addStop(gold, 0.45, 0xFFF6C8);
    addStop(gold, 1, 0xD99A12);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_arc(cr, 78, 92, 20, kPi / 2, kPi * 1.5);
    cairo_new_sub_path(cr);
    // The right handle runs the opposite way round so that it bulges to the right. The new subpath
    // before it prevents a line joining the two handles.
    cairo_arc_negative(cr, 178, 92, 20, kPi / 2, -kPi / 2);
    cairo_set_line_width(cr, 10);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    starPath(cr, 128, 100, 22, 10);
    setRgb(cr, 0xC07F00);
    cairo_fill(cr);
    cairo_restore(cr);
}

void hourglass(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 256, h / 256);
    roundedRect(cr, 78, 52, 100, 14, 6);
    roundedRect(cr, 78, 190, 100, 14, 6);
    setRgb(cr, 0x6B3A12);
    cairo_fill(cr);
    // The glass fills y 66 to 190, exactly between the two caps, and narrows from 80 units to a
    // neck 16 wide at y = 128.
    cairo_move_to(cr, 88, 66);
    cairo_line_to(cr, 168, 66);
    cairo_curve_to(cr, 168, 110, 136, 118, 136, 128);
    cairo_curve_to(cr, 136, 138, 168, 146, 168, 190);
    cairo_line_to(cr, 88, 190);
    cairo_curve_to(cr, 88, 146, 120, 138, 120, 128);
    cairo_curve_to(cr, 120, 118, 88, 110, 88, 66);
    cairo_close_path(cr);
    setRgb(cr, 0xFFFFFF, 0.85);
    cairo_fill(cr);
    // Sand is painted over the glass: a triangle pointing down above the neck and a wider heap
    // below it.
    cairo_move_to(cr, 104, 88), cairo_line_to(cr, 152, 88), cairo_line_to(cr, 128, 120);
    cairo_close_path(cr);
    cairo_move_to(cr, 128, 150), cairo_line_to(cr, 158, 184), cairo_line_to(cr, 98, 184);
    cairo_close_path(cr);
    setRgb(cr, 0xE8A93C);
    cairo_fill(cr);
    cairo_restore(cr);
}

void flag(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The grid matches the 112 by 160 size writeAll asks for, so at that size one unit is one
    // pixel.
    cairo_scale(cr, w / 112, h / 160);
    // Base stone, pole and a waving pennant.
    cairo_save(cr);
    // The flattened ellipse is centred on x = 34, the middle of the pole, which spans 29 to 39.
    cairo_translate(cr, 34, 146);
    cairo_scale(cr, 24, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setRgb(cr, 0x000000, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 29, 12, 10, 136, 5);
    cairo_pattern_t* pole = cairo_pattern_create_linear(29, 0, 39, 0);
    addStop(pole, 0, 0xE0E0E0);
    addStop(pole, 1, 0x8A8A8A);
    cairo_set_source(cr, pole);
    cairo_fill(cr);
    cairo_pattern_destroy(pole);
    cairo_arc(cr, 34, 12, 8, 0, 2 * kPi);
    setRgb(cr, 0xFFD54A);
    cairo_fill(cr);
    cairo_move_to(cr, 39, 22);
    // The lower edge is this curve moved down by 50 and drawn backwards (22 becomes 72, 10 becomes
    // 60), so the cloth keeps its height along the wave. Change both curves together.
    cairo_curve_to(cr, 64, 10, 80, 34, 106, 24);
    cairo_line_to(cr, 106, 74);
    cairo_curve_to(cr, 80, 84, 64, 60, 39, 72);
    cairo_close_path(cr);
    cairo_pattern_t* cloth = cairo_pattern_create_linear(39, 0, 106, 0);
    addStop(cloth, 0, 0xFF5A4E);
    addStop(cloth, 0.5, 0xE8322A);
    addStop(cloth, 1, 0xB41F1A);
    cairo_set_source(cr, cloth);
    cairo_fill(cr);
    cairo_pattern_destroy(cloth);
    starPath(cr, 72, 48, 13, 6);
    setRgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

bool UiBadges::writeAll(const std::filesystem::path& root) const {
    bool ok = true;
    auto write = [&](const std::string& name, int w, int h, const Painter& paint,
                     double shadow = 0.35) {
        // writePicture comes before && so it runs even after an earlier failure.
        ok = writePicture(root, name + ".png", w, h, paint, shadow) && ok;
    };
    const std::string badges = "Textures/UI/Badges/", map = "Textures/UI/Map/";
    // The painters capture this and other locals by reference, so they must run before writeAll
    // returns.
    const Fonts& fonts = fonts_;

    // Game-end results: victory, draw, defeat, time out.
    write(badges + "Result_Victory", 256, 256, [](cairo_t* cr, double w, double h) {
        medal(cr, w / 2, h / 2, w * 0.46, 0x5CD67A, 0x1E7D3A);
        trophy(cr, w, h);
    });
    write(badges + "Result_Draw", 256, 256, [&](cairo_t* cr, double w, double h) {
        medal(cr, w / 2, h / 2, w * 0.46, 0xB8C4D6, 0x56657D);
        glyph(cr, fonts, 0x00BD, {w * 0.26, h * 0.26, w * 0.48, h * 0.48}, 0xFFFFFF);
    });
    // Kind 5 is the K in PieceArt::kLetters, and -0.45 radians tips the piece about 26 degrees
    // anticlockwise.
    write(badges + "Result_Defeat", 256, 256, [&](cairo_t* cr, double w, double h) {
        medal(cr, w / 2, h / 2, w * 0.46, 0xF07A6A, 0x9A231A);
        // The toppling king.
        paintPiece(cr, 1, true, 5, w * 0.5, h * 0.52, h * 0.6, -0.45);
    });
    write(badges + "Result_TimeOut", 256, 256, [](cairo_t* cr, double w, double h) {
        medal(cr, w / 2, h / 2, w * 0.46, 0xFFC766, 0xC2681A);
        hourglass(cr, w, h);
    });

    write(
        badges + "Star_Filled", 96, 96,
        [](cairo_t* cr, double w, double h) { star(cr, w, h, true); }, 0.3);
    write(
        badges + "Star_Empty", 96, 96,
        [](cairo_t* cr, double w, double h) { star(cr, w, h, false); }, 0);
    write(badges + "Lock", 128, 128, [](cairo_t* cr, double w, double h) {
        padlock(cr, w / 2, h * 0.42, w * 0.9, 0xFFD86B, 0xD08A14);
    });
    write(
        badges + "Lock_Cover", 160, 160,
        [](cairo_t* cr, double w, double h) {
            // A see-through dark panel lies behind the smaller lock, and the shadow strength is 0
            // for this picture.
            roundedRect(cr, 6, 6, w - 12, h - 12, 28);
            setRgb(cr, 0x10141C, 0.72);
            cairo_fill(cr);
            padlock(cr, w / 2, h * 0.44, w * 0.5, 0xE3E7ED, 0x8C96A3);
        },
        0);
    auto solved = [](bool selected) {
        // selected is captured by value because the painter outlives the call that made it.
        // Selection swaps the rim to white and the face to the darker green; the tick stays white.
        return [selected](cairo_t* cr, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
            setRgb(cr, selected ? 0xFFFFFF : 0x2E9E48);
            cairo_fill(cr);
            cairo_arc(cr, w / 2, h / 2, w * 0.36, 0, 2 * kPi);
            setRgb(cr, selected ? 0x2E9E48 : 0x48C864);
            cairo_fill(cr);
            cairo_move_to(cr, w * 0.3, h * 0.52);
            cairo_line_to(cr, w * 0.45, h * 0.66);
            cairo_line_to(cr, w * 0.71, h * 0.38);
            cairo_set_line_width(cr, w * 0.1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setRgb(cr, 0xFFFFFF);
            cairo_stroke(cr);
        };
    };
    write(badges + "Solved", 96, 96, solved(false), 0.3);
    write(badges + "Solved_Selected", 96, 96, solved(true), 0.3);
    write(badges + "Logo", 512, 512, [&](cairo_t* cr, double w, double h) {
        medal(cr, w / 2, h / 2, w * 0.46, 0x4F8DF5, 0x1B3A80);
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * kPi);
        cairo_set_line_width(cr, w * 0.015);
        setRgb(cr, 0xFFD54A);
        cairo_stroke(cr);
        glyph(cr, fonts, 0x265E, {w * 0.25, h * 0.2, w * 0.5, h * 0.58}, 0xFFFFFF);
    });

    // The puzzle map: open, current and locked level buttons, and the flag over the current one.
    auto level = [](unsigned light, unsigned dark) {
        // The colours are copied into the painter, since the parameters are gone once level
        // returns.
        return [=](cairo_t* cr, double w, double h) {
            // Medal and outline share the radius 0.45 w. Half the line's width lies outside, so
            // the button reaches 0.47 w, or about 75 of the 80 pixels from centre to edge.
            medal(cr, w / 2, h / 2, w * 0.45, light, dark);
            cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * kPi);
            cairo_set_line_width(cr, w * 0.04);
            setRgb(cr, 0xFFFFFF, 0.85);
            cairo_stroke(cr);
        };
    };
    write(map + "Level_Open", 160, 160, level(0x66C2FF, 0x1F63C9));
    write(map + "Level_Current", 160, 160, level(0xFFE27A, 0xE08A12));
    write(map + "Level_Locked", 160, 160, [&](cairo_t* cr, double w, double h) {
        // Builds the grey button's painter and runs it at once, so the padlock lands on top.
        level(0xB3BAC4, 0x5E6670)(cr, w, h);
        padlock(cr, w / 2, h * 0.44, w * 0.46, 0xF0F2F5, 0xA9B1BC);
    });
    write(map + "Flag", 112, 160, [](cairo_t* cr, double w, double h) { flag(cr, w, h); });
    write(
        map + "Path_Dot", 32, 32,
        [](cairo_t* cr, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w * 0.3, 0, 2 * kPi);
            setRgb(cr, 0xFFFFFF, 0.7);
            cairo_fill(cr);
        },
        0);
    // The theme icons are called first, so they are written even when a badge has failed.
    return writeThemeIcons(root) && ok;
}

void UiBadges::paintPiece(cairo_t* cr, int theme, bool white, int kind, double cx, double cy,
                          double height, double angle) const {
    // The piece is drawn on its own canvas at the theme's full size and then scaled as a picture.
    Canvas piece(PieceArt::width(theme), PieceArt::height(theme));
    pieces_.draw(piece, theme, white, kind);
    const double scale = height / piece.height();
    cairo_save(cr);
    // Cairo applies these to the picture in reverse: scale, then turn, then move. The offset of
    // half the piece's size puts its middle at the origin, so it turns about its centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, piece.surface(), -piece.width() / 2.0, -piece.height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool UiBadges::writeThemeIcons(const std::filesystem::path& root) const {
    bool ok = true;
    // Themes count from 1, and the number goes into the file name.
    for (int theme = 1; theme <= PieceArt::kThemes; ++theme) {
        auto paint = [&](cairo_t* cr, double w, double h) {
            // A corner of the theme's board with its white knight and black queen on it.
            roundedRect(cr, 6, 6, w - 12, h - 12, 30);
            cairo_save(cr);
            // Clipping consumes the rounded path, which is why it is built again for the outline.
            // Restoring first lifts the clip, so the outline keeps its outer half.
            cairo_clip(cr);
            // The board is asked for at twice the icon's width, 360 for 180, so only its top left
            // quarter shows.
            BoardArt::draw(cr, static_cast<int>(w * 2), BoardArt::themeStyle(theme));
            // Kinds 1 and 4 are N and Q in PieceArt::kLetters; the queen is painted second and
            // covers the knight where they overlap.
            paintPiece(cr, theme, true, 1, w * 0.3, h * 0.55, h * 0.66, 0);
            paintPiece(cr, theme, false, 4, w * 0.7, h * 0.55, h * 0.66, 0);
            cairo_restore(cr);
            roundedRect(cr, 6, 6, w - 12, h - 12, 30);
            cairo_set_line_width(cr, 5);
            setRgb(cr, 0xFFFFFF, 0.9);
            cairo_stroke(cr);
        };
        ok = writePicture(root, "Textures/Game/Theme_s_" + std::to_string(theme) + "@2x.png", 180,
                          180, paint, 0.3) &&
             ok;
    }
    return ok;
}

}  // namespace assetgen
