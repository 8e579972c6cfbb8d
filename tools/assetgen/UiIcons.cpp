/*
 * Draws the white interface icons and writes each one as a PNG. A table pairs each icon's name
 * with a captureless drawing function that works in a fixed square of kSize units; writeAll scales
 * the context to the real size and runs each entry through writePicture. The shared helpers stroke
 * or fill the current path and so clear it, which lets a drawing add one part after another. A new
 * icon needs one more table entry.
 */
#include "UiIcons.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Picture.h"

namespace assetgen {

namespace {

constexpr double kPi = M_PI;

void white(cairo_t* cr) {
    setRgb(cr, 0xFFFFFF);
}

// Width, caps and joins are set on each call, so an icon does not depend on what was drawn before
// it. Half the width lies outside the path.
void stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    white(cr);
    cairo_stroke(cr);
}

// Fills the current path in white and outlines it with round joins, so corners look soft.
void fillRounded(cairo_t* cr, double width) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    white(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// A round arrow head at (x, y) pointing along angle.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The head is built around the origin pointing right, then placed by the transform. For size
    // 16 the tip is 16 ahead and the back corners are 9.6 behind and 14.4 to each side.
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.9);
    cairo_line_to(cr, -size * 0.6, size * 0.9);
    cairo_close_path(cr);
    cairo_restore(cr);
    fillRounded(cr, 4);
}

// An arc from a to b (radians, clockwise in screen terms) ending in an arrow head.
void arcArrow(cairo_t* cr, double cx, double cy, double r, double a, double b, bool backward) {
    // Cairo shifts b by full turns until it lies in the wanted direction. Undo goes back from 0.25
    // pi to 1.2 pi, which becomes -0.8 pi, a sweep of 1.05 pi.
    if (backward)
        cairo_arc_negative(cr, cx, cy, r, a, b);
    else
        cairo_arc(cr, cx, cy, r, a, b);
    // The arc must be stroked before the head is built, or both would end up in one path.
    stroke(cr, 12);
    // At the end of the arc the direction of travel is a quarter turn from the radius: ahead of b
    // when going clockwise, behind it when going back.
    const double tangent = b + (backward ? -kPi / 2 : kPi / 2);
    arrowHead(cr, cx + r * std::cos(b), cy + r * std::sin(b), tangent, 16);
}

// The shape stops at x = 64, leaving the right side free for the sound waves or the cross.
void speaker(cairo_t* cr) {
    cairo_move_to(cr, 18, 50);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 64, 26);
    cairo_line_to(cr, 64, 102);
    cairo_line_to(cr, 38, 78);
    cairo_line_to(cr, 18, 78);
    cairo_close_path(cr);
    fillRounded(cr, 6);
}

using Draw = void (*)(cairo_t*, const Fonts&);

const std::vector<std::pair<const char*, Draw>>& icons() {
    // Built once, on the first call, and shared by later ones.
    static const std::vector<std::pair<const char*, Draw>> list = {
        {"Hint",
         [](cairo_t* cr, const Fonts&) {
             // A light bulb with rays.
             cairo_arc(cr, 64, 54, 28, kPi * 0.8, kPi * 2.2);
             // The arc leaves the bulb open at the bottom; these points narrow it to a neck
             // between x = 50 and 78.
             cairo_line_to(cr, 78, 92);
             cairo_line_to(cr, 50, 92);
             cairo_close_path(cr);
             white(cr);
             cairo_fill(cr);
             cairo_move_to(cr, 52, 102), cairo_line_to(cr, 76, 102);
             cairo_move_to(cr, 56, 112), cairo_line_to(cr, 72, 112);
             stroke(cr, 7);
             for (int i = 0; i < 5; ++i) {
                 // The five rays run from 1.1 pi to 1.9 pi in steps of 0.2 pi, so the middle one,
                 // at 1.5 pi, points straight up. They start at radius 38, clear of the bulb's 28.
                 const double a = kPi * (1.1 + i * 0.2);
                 cairo_move_to(cr, 64 + 38 * std::cos(a), 54 + 38 * std::sin(a));
                 cairo_line_to(cr, 64 + 50 * std::cos(a), 54 + 50 * std::sin(a));
             }
             stroke(cr, 6);
         }},
        {"Undo",
         [](cairo_t* cr, const Fonts&) { arcArrow(cr, 68, 68, 36, kPi * 0.25, kPi * 1.2, true); }},
        {"Redo",
         [](cairo_t* cr, const Fonts&) { arcArrow(cr, 60, 68, 36, kPi * 0.75, kPi * 1.8, false); }},
        {"Restart",
         [](cairo_t* cr, const Fonts&) { arcArrow(cr, 64, 66, 38, kPi * 1.6, kPi * 3.25, false); }},
        {"Theme",
         [](cairo_t* cr, const Fonts&) {
             // A painter's palette with paint holes.
             cairo_save(cr);
             cairo_translate(cr, 64, 64);
             cairo_scale(cr, 1.0, 0.85);
             cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
             cairo_restore(cr);
             cairo_new_sub_path(cr);
             // The holes run against the direction of the palette's outline, so the winding count
             // inside them is 1 - 1 = 0 and the fill leaves them open. Drawn clockwise they would
             // vanish into the shape.
             cairo_arc_negative(cr, 80, 84, 10, 0, -2 * kPi);
             for (auto [x, y] : {std::pair{40.0, 52.0}, {62.0, 38.0}, {86.0, 48.0}, {40, 78}}) {
                 cairo_new_sub_path(cr);
                 cairo_arc_negative(cr, x, y, 8, 0, -2 * kPi);
             }
             white(cr);
             cairo_fill(cr);
         }},
        {"Settings",
         [](cairo_t* cr, const Fonts& fonts) {
             // 0x2699 is the Unicode gear sign.
             fonts.fitGlyphPath(cr, Fonts::Face::Regular, 0x2699, {14, 14, 100, 100});
             white(cr);
             cairo_fill(cr);
         }},
        {"Menu",
         [](cairo_t* cr, const Fonts&) {
             for (double y : {36.0, 64.0, 92.0})
                 cairo_move_to(cr, 24, y), cairo_line_to(cr, 104, y);
             stroke(cr, 13);
         }},
        {"Back",
         [](cairo_t* cr, const Fonts&) {
             cairo_move_to(cr, 76, 26);
             cairo_line_to(cr, 38, 64);
             cairo_line_to(cr, 76, 102);
             stroke(cr, 15);
         }},
        {"Close",
         [](cairo_t* cr, const Fonts&) {
             cairo_move_to(cr, 32, 32), cairo_line_to(cr, 96, 96);
             cairo_move_to(cr, 96, 32), cairo_line_to(cr, 32, 96);
             stroke(cr, 15);
         }},
        {"Check",
         [](cairo_t* cr, const Fonts&) {
             cairo_move_to(cr, 24, 66);
             cairo_line_to(cr, 52, 94);
             cairo_line_to(cr, 104, 36);
             stroke(cr, 15);
         }},
        {"SoundOn",
         [](cairo_t* cr, const Fonts&) {
             speaker(cr);
             cairo_arc(cr, 66, 64, 20, -kPi / 4, kPi / 4);
             // Each wave is stroked on its own; otherwise cairo would join the end of the first
             // arc to the start of the second with a line.
             stroke(cr, 7);
             cairo_arc(cr, 66, 64, 36, -kPi / 4, kPi / 4);
             stroke(cr, 7);
         }},
        {"SoundOff",
         [](cairo_t* cr, const Fonts&) {
             speaker(cr);
             cairo_move_to(cr, 80, 48), cairo_line_to(cr, 110, 80);
             cairo_move_to(cr, 110, 48), cairo_line_to(cr, 80, 80);
             stroke(cr, 9);
         }},
        {"Home",
         [](cairo_t* cr, const Fonts&) {
             cairo_move_to(cr, 64, 18);
             cairo_line_to(cr, 112, 62);
             cairo_line_to(cr, 98, 62);
             cairo_line_to(cr, 98, 108);
             cairo_line_to(cr, 74, 108);
             // The outline dips in here to leave the doorway, x 54 to 74, open inside the single
             // filled shape.
             cairo_line_to(cr, 74, 80);
             cairo_line_to(cr, 54, 80);
             cairo_line_to(cr, 54, 108);
             cairo_line_to(cr, 30, 108);
             cairo_line_to(cr, 30, 62);
             cairo_line_to(cr, 16, 62);
             cairo_close_path(cr);
             fillRounded(cr, 6);
         }},
        {"Statistics",
         [](cairo_t* cr, const Fonts&) {
             const double heights[] = {34, 62, 46, 80};
             // Bars are 16 wide and start every 24 units, which leaves gaps of 8. Subtracting the
             // height from 108 stands them all on one level, just above the base line.
             for (int i = 0; i < 4; ++i)
                 roundedRect(cr, 20 + i * 24, 108 - heights[i], 16, heights[i], 4);
             white(cr);
             cairo_fill(cr);
             cairo_move_to(cr, 14, 114), cairo_line_to(cr, 114, 114);
             stroke(cr, 5);
         }},
        {"Puzzle",
         [](cairo_t* cr, const Fonts& fonts) {
             fonts.fitGlyphPath(cr, Fonts::Face::Regular, 0x265E, {20, 14, 88, 100});
             white(cr);
             cairo_fill(cr);
         }},
        {"Play",
         [](cairo_t* cr, const Fonts&) {
             cairo_move_to(cr, 40, 26);
             cairo_line_to(cr, 102, 64);
             cairo_line_to(cr, 40, 102);
             cairo_close_path(cr);
             // The wide outline adds 5 units on each side and rounds the triangle's corners.
             fillRounded(cr, 10);
         }},
        {"Clock",
         [](cairo_t* cr, const Fonts&) {
             cairo_arc(cr, 64, 68, 44, 0, 2 * kPi);
             stroke(cr, 10);
             // Two hands from the centre and the short button above the rim share one stroke.
             cairo_move_to(cr, 64, 68), cairo_line_to(cr, 64, 42);
             cairo_move_to(cr, 64, 68), cairo_line_to(cr, 84, 78);
             cairo_move_to(cr, 54, 12), cairo_line_to(cr, 74, 12);
             stroke(cr, 9);
         }},
        {"TwoPlayers",
         [](cairo_t* cr, const Fonts&) {
             // The second figure is the first at 0.85 of the size, moved right. Both bodies rest
             // on y = 108 and run the same way round, so where they overlap the fill merges them.
             for (auto [x, s] : {std::pair{44.0, 1.0}, {84.0, 0.85}}) {
                 cairo_arc(cr, x, 44, 16 * s, 0, 2 * kPi);
                 // Without a new subpath a line would link the head to the shoulders.
                 cairo_new_sub_path(cr);
                 cairo_arc(cr, x, 108, 30 * s, kPi, 2 * kPi);
                 cairo_close_path(cr);
             }
             white(cr);
             cairo_fill(cr);
         }},
        {"Computer",
         [](cairo_t* cr, const Fonts&) {
             roundedRect(cr, 16, 22, 96, 66, 8);
             stroke(cr, 9);
             // The stand begins at y = 90, under the screen's thick lower edge, so no gap shows.
             cairo_move_to(cr, 64, 90), cairo_line_to(cr, 64, 104);
             cairo_move_to(cr, 40, 108), cairo_line_to(cr, 88, 108);
             stroke(cr, 9);
         }},
        {"Flip",
         [](cairo_t* cr, const Fonts&) {
             // Two clockwise arcs on one circle, half a turn apart. Each covers 0.7 pi, and the
             // gaps of 0.3 pi leave room for the arrow heads.
             arcArrow(cr, 64, 64, 38, kPi * 1.15, kPi * 1.85, false);
             arcArrow(cr, 64, 64, 38, kPi * 0.15, kPi * 0.85, false);
         }},
        {"ArrowOpen",
         [](cairo_t* cr, const Fonts&) {
             // A chevron pointing down; the folded one below has the same shape, turned to point
             // right.
             cairo_move_to(cr, 30, 48), cairo_line_to(cr, 64, 82), cairo_line_to(cr, 98, 48);
             stroke(cr, 14);
         }},
        {"ArrowFolded",
         [](cairo_t* cr, const Fonts&) {
             cairo_move_to(cr, 48, 30), cairo_line_to(cr, 82, 64), cairo_line_to(cr, 48, 98);
             stroke(cr, 14);
         }},
    };
    return list;
}

}  // namespace

bool UiIcons::writeAll(const std::filesystem::path& root) const {
    bool ok = true;
    for (const auto& [name, draw] : icons()) {
        auto paint = [&](cairo_t* cr, double w, double h) {
            // Drawings use kSize units, so this scale fits them to whatever size the painter is
            // given.
            cairo_scale(cr, w / kSize, h / kSize);
            draw(cr, fonts_);
        };
        // The call stands before && so the remaining icons are written after a failure, and the
        // result is true only if none failed.
        ok = writePicture(root, std::string("Textures/UI/Icons/Icon_") + name + ".png", kSize,
                          kSize, paint, 0.3) &&
             ok;
    }
    return ok;
}

}  // namespace assetgen
