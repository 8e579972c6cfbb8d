/*
 * Draws a set of interface pictures with cairo and saves them as PNG files below the given root.
 * writeAll passes a name, a pixel size, a painter callback and a shadow value to writePicture for
 * each picture. The painters either call one of the shared shape helpers or draw their few strokes
 * directly, and they take their measures from the size they are given. No drawing state passes
 * from one picture to the next; what carries over is the success flag, so a failed picture does
 * not stop the later ones.
 */
#include "UiWidgets.h"

#include <cmath>
#include <string>

#include "Canvas.h"
#include "Picture.h"

namespace assetgen {

namespace {

// The name ends up in the file name. The colours are 0xRRGGBB: top and bottom are the ends of the
// body gradient, and rim is the darker edge that shows below it.
struct ButtonColour {
    const char* name;
    unsigned top, bottom, rim;
};

constexpr ButtonColour kButtons[] = {
    {"Green", 0x7ED957, 0x3E9B2F, 0x2C6E21}, {"Blue", 0x5AB2FF, 0x2A6FD6, 0x1D4E98},
    {"Red", 0xFF7A6B, 0xD23A2E, 0x92261D},   {"Orange", 0xFFC04D, 0xE8851C, 0xA85C10},
    {"Grey", 0xD8DEE6, 0x9AA5B3, 0x6C7683},  {"Purple", 0xB58CFF, 0x7446D6, 0x50309A},
};

// A raised, glossy rounded slab: rim, body gradient, and a light band across the top half.
void slab(cairo_t* cr, double w, double h, double r, const ButtonColour& c) {
    // The rim runs down to h - 2 and the body drawn over it stops at h - 8, so six pixels of rim
    // stay visible at the bottom and the slab looks raised.
    roundedRect(cr, 2, 4, w - 4, h - 6, r);
    setRgb(cr, c.rim);
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 10, r);
    // The gradient spans exactly the body's own height, 2 to h - 8, so both end colours are
    // reached at its edges.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 2, 0, h - 8);
    addStop(body, 0, c.top);
    addStop(body, 1, c.bottom);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this drops just the one made
    // here.
    cairo_pattern_destroy(body);
    // A clip can only shrink until the state is restored, so it is bracketed by save and restore.
    // It keeps the gloss off the outer edge of the body. At h = 112 the band runs from y = 6 to
    // 51.9 and fades from 0.45 to 0.05 opacity.
    cairo_save(cr);
    roundedRect(cr, 8, 6, w - 16, h - 22, r * 0.8);
    cairo_clip(cr);
    roundedRect(cr, 8, 6, w - 16, (h - 10) * 0.45, r * 0.8);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 6, 0, 6 + (h - 10) * 0.45);
    addStop(gloss, 0, 0xFFFFFF, 0.45);
    addStop(gloss, 1, 0xFFFFFF, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

void panel(cairo_t* cr, double w, double h, unsigned top, unsigned bottom, unsigned border,
           double alpha) {
    // The inset of 4 and the radius of 40 end the corner curve 44 pixels in, inside the 48 pixels
    // that slicing leaves unstretched. A larger radius would break that.
    roundedRect(cr, 4, 4, w - 8, h - 8, 40);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(body, 0, top, alpha);
    addStop(body, 1, bottom, alpha);
    cairo_set_source(cr, body);
    // The path is kept so that the border follows the same outline; a plain fill would clear it
    // and leave the stroke nothing to draw.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 5);
    setRgb(cr, border, 0.9);
    cairo_stroke(cr);
}

void toggle(cairo_t* cr, double w, double h, bool on) {
    // A radius of half the height turns the ends into half circles.
    roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    setRgb(cr, on ? 0x4CC45A : 0x9AA1AB);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setRgb(cr, 0x000000, 0.15);
    cairo_stroke(cr);
    const double r = (h - 16) / 2;
    // The knob sits 8 pixels from the edge, 4 inside the track. At 160 x 88 its radius is 36, and
    // its centre is at x = 116 when on and 44 when off.
    const double x = on ? w - 8 - r : 8 + r;
    cairo_arc(cr, x, h / 2, r, 0, 2 * M_PI);
    cairo_pattern_t* knob = cairo_pattern_create_linear(0, h / 2 - r, 0, h / 2 + r);
    addStop(knob, 0, 0xFFFFFF);
    addStop(knob, 1, 0xDCE1E6);
    cairo_set_source(cr, knob);
    cairo_fill(cr);
    cairo_pattern_destroy(knob);
}

}  // namespace

bool UiWidgets::writeAll(const std::filesystem::path& root) const {
    const std::string dir = "Textures/UI/Widgets/";
    bool ok = true;
    auto write = [&](const std::string& name, int w, int h, const Painter& paint, double shadow) {
        // The picture is written before the flag is read; with the operands swapped, one failure
        // would skip the pictures after it.
        ok = writePicture(root, dir + name + ".png", w, h, paint, shadow) && ok;
    };
    for (const ButtonColour& c : kButtons) {
        write(
            std::string("Button_") + c.name, 192, 112,
            [&](cairo_t* cr, double w, double h) { slab(cr, w, h, 40, c); }, 0.3);
        // The extra 8 pixels of height make up for the rim: slab takes 4 off the width and 10 off
        // the height, which leaves a nearly square body of 124 x 126.
        write(
            std::string("Button_Round_") + c.name, 128, 136,
            [&](cairo_t* cr, double w, double h) { slab(cr, w, h, 64, c); }, 0.3);
    }
    write(
        "Panel_Light", 192, 192,
        [](cairo_t* cr, double w, double h) { panel(cr, w, h, 0xFFFFFF, 0xE9EEF3, 0xFFFFFF, 1); },
        0.35);
    write(
        "Panel_Dark", 192, 192,
        [](cairo_t* cr, double w, double h) {
            panel(cr, w, h, 0x2B3547, 0x161C28, 0x55657F, 0.94);
        },
        0.35);
    write(
        "Panel_Header", 192, 112,
        [](cairo_t* cr, double w, double h) {
            // slab reads the three colours and no name, so the name has no part here.
            slab(cr, w, h, 40, {"", 0x4F8DF5, 0x2F5FC4, 0x213F86});
        },
        0.25);
    write(
        "Toggle_On", 160, 88, [](cairo_t* cr, double w, double h) { toggle(cr, w, h, true); }, 0.2);
    write(
        "Toggle_Off", 160, 88, [](cairo_t* cr, double w, double h) { toggle(cr, w, h, false); },
        0.2);
    write(
        "Progress_Back", 96, 40,
        [](cairo_t* cr, double w, double h) {
            roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
            setRgb(cr, 0x000000, 0.35);
            cairo_fill(cr);
        },
        0);
    write(
        "Progress_Fill", 96, 40,
        [](cairo_t* cr, double w, double h) {
            // Same size, inset and radius as Progress_Back, so the two line up when one is laid
            // over the other.
            roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
            addStop(p, 0, 0x9BF07A);
            addStop(p, 1, 0x3FA63A);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        },
        0);
    // The frame drawn on the selected piece's cell: a bright rounded ring, clear inside.
    write(
        "Cell_Selected", 96, 96,
        [](cairo_t* cr, double w, double h) {
            // A stroke is centred on its path: 7 wide at an inset of 4, it covers 0.5 to 7.5
            // pixels from the edge and is not cut off.
            roundedRect(cr, 4, 4, w - 8, h - 8, 14);
            cairo_set_line_width(cr, 7);
            setRgb(cr, 0xFFD54A);
            cairo_stroke(cr);
        },
        0);
    // The mark on a legal target cell, and its form for a target that captures.
    write(
        "Move_Dot", 64, 64,
        [](cairo_t* cr, double w, double h) {
            // A dark core for the light squares, a pale rim for the dark ones.
            cairo_arc(cr, w / 2, h / 2, w * 0.36, 0, 2 * M_PI);
            setRgb(cr, 0xF4F1E8, 0.85);
            cairo_fill(cr);
            // Drawn second, over the pale disc. At 64 pixels the radii are about 23 and 18.6,
            // which leaves a pale rim of about 4.5.
            cairo_arc(cr, w / 2, h / 2, w * 0.29, 0, 2 * M_PI);
            setRgb(cr, 0x0A120C, 0.9);
            cairo_fill(cr);
        },
        0);
    write(
        "Move_Capture", 128, 128,
        [](cairo_t* cr, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
            cairo_set_line_width(cr, 14);
            setRgb(cr, 0xF4F1E8, 0.85);
            cairo_stroke(cr);
            cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
            // The same circle again with a thinner line, so 3 pixels of the pale stroke show on
            // either side of the dark one. The wide stroke reaches 63.3 pixels from the centre,
            // just inside the 64 available.
            cairo_set_line_width(cr, 8);
            setRgb(cr, 0x0A120C, 0.9);
            cairo_stroke(cr);
        },
        0);
    // Selection frame of a challenge item and the marker under a chosen option.
    write(
        "Item_Frame", 160, 160,
        [](cairo_t* cr, double w, double h) {
            roundedRect(cr, 6, 6, w - 12, h - 12, 28);
            cairo_set_line_width(cr, 8);
            setRgb(cr, 0xFFD54A);
            cairo_stroke(cr);
        },
        0.3);
    write(
        "Option_Marker", 160, 160,
        [](cairo_t* cr, double w, double h) {
            roundedRect(cr, 6, 6, w - 12, h - 12, 28);
            setRgb(cr, 0x4CC45A, 0.25);
            // The faint fill goes first, so the solid border covers its edge.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 8);
            setRgb(cr, 0x4CC45A);
            cairo_stroke(cr);
        },
        0.2);
    // The marker of a chosen picture: a ring alone, so the colour picked stays as it is.
    write(
        "Option_Ring", 160, 160,
        [](cairo_t* cr, double w, double h) {
            roundedRect(cr, 6, 6, w - 12, h - 12, 28);
            cairo_set_line_width(cr, 10);
            setRgb(cr, 0x4CC45A);
            cairo_stroke(cr);
        },
        0.2);
    write(
        "Spinner", 128, 128,
        [](cairo_t* cr, double w, double h) {
            for (int i = 0; i < 12; ++i) {
                // Twelve dots, 30 degrees apart, running clockwise because y points down. From
                // first to last the radius grows from 4 to 10.6 and the opacity from 0.15 to 0.92,
                // which gives the look of a tail.
                const double a = i * M_PI / 6;
                cairo_arc(cr, w / 2 + 46 * std::cos(a), h / 2 + 46 * std::sin(a), 4 + i * 0.6, 0,
                          2 * M_PI);
                setRgb(cr, 0xFFFFFF, 0.15 + i * 0.07);
                cairo_fill(cr);
            }
        },
        0);
    write(
        "Dim", 16, 16,
        [](cairo_t* cr, double, double) {
            // One flat colour over the whole surface, so the size does not matter and the picture
            // can be stretched freely.
            setRgb(cr, 0x000000, 0.6);
            cairo_paint(cr);
        },
        0);
    return ok;
}

}  // namespace assetgen
