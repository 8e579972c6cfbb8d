/*
 * Loads two font faces through FreeType and turns characters and text into cairo paths. A failed
 * load leaves a null pointer, so ok() must be true before a drawing or measuring method is called,
 * as these use the faces without checking. The path methods share one pattern: select the face,
 * measure the ink at the origin, then offset the outline so that the ink, not the advance box,
 * lands on the target. They only add to the path; filling or stroking is up to the caller.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/base/Log.h"

namespace assetgen {

// The cairo face draws through ft, so ft has to outlive it.
struct Fonts::Loaded {
    FT_Face ft = nullptr;
    cairo_font_face_t* face = nullptr;
};

namespace {

Fonts::Loaded* load(FT_Library library, const std::filesystem::path& file) {
    FT_Face ft = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &ft) != 0) {
        platform::Log::error("assetgen: cannot load the font " + file.string());
        return nullptr;
    }
    auto* loaded = new Fonts::Loaded;
    loaded->ft = ft;
    loaded->face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return loaded;
}

// Accepts null, which lets the destructor run after a partly failed load.
void release(Fonts::Loaded* loaded) {
    if (!loaded) return;
    cairo_font_face_destroy(loaded->face);
    FT_Done_Face(loaded->ft);
    delete loaded;
}

}  // namespace

Fonts::Fonts(const std::filesystem::path& folder) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        platform::Log::error("assetgen: FreeType does not start");
        return;
    }
    library_ = library;
    regular_ = load(library, folder / "DejaVuSans.ttf");
    bold_ = load(library, folder / "DejaVuSans-Bold.ttf");
}

// The faces go before the library, because FT_Done_FreeType also destroys faces that are still
// open.
Fonts::~Fonts() {
    release(regular_);
    release(bold_);
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Changes the font state of cr, so callers with a shared context wrap this in cairo_save and
// cairo_restore.
void Fonts::select(cairo_t* cr, Face face, double size) const {
    cairo_set_font_face(cr, (face == Face::Bold ? bold_ : regular_)->face);
    cairo_set_font_size(cr, size);
    // Unhinted outlines keep the shapes the same at every size and on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Gives 0, the missing-glyph index, when the face lacks the character.
unsigned long Fonts::glyphIndex(Face face, char32_t code) const {
    return FT_Get_Char_Index((face == Face::Bold ? bold_ : regular_)->ft, code);
}

void Fonts::glyphPath(cairo_t* cr, Face face, char32_t code, double size, double centreX,
                      double bottomY, double yScale) const {
    cairo_save(cr);
    select(cr, face, size);
    cairo_glyph_t glyph{glyphIndex(face, code), 0, 0};
    cairo_text_extents_t ink;
    // Bearings are relative to the glyph origin with y pointing down, so y_bearing + height is the
    // ink's lowest point.
    cairo_glyph_extents(cr, &glyph, 1, &ink);
    cairo_translate(cr, centreX, bottomY);
    // The scale follows the translation, so stretching pivots on bottomY and the foot stays in
    // place.
    cairo_scale(cr, 1.0, yScale);
    glyph.x = -(ink.x_bearing + ink.width / 2);
    glyph.y = -(ink.y_bearing + ink.height);
    cairo_glyph_path(cr, &glyph, 1);
    // Restoring undoes the transform and the font but keeps the path, which cairo does not save
    // with the state.
    cairo_restore(cr);
}

Box Fonts::glyphInk(Face face, char32_t code, double size) const {
    // Measuring needs a context but draws nothing, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    select(cr, face, size);
    cairo_glyph_t glyph{glyphIndex(face, code), 0, 0};
    cairo_text_extents_t ink;
    cairo_glyph_extents(cr, &glyph, 1, &ink);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return {ink.x_bearing, ink.y_bearing, ink.width, ink.height};
}

void Fonts::fitGlyphPath(cairo_t* cr, Face face, char32_t code, Box box) const {
    constexpr double probe = 100;
    cairo_save(cr);
    select(cr, face, probe);
    cairo_glyph_t glyph{glyphIndex(face, code), 0, 0};
    cairo_text_extents_t ink;
    cairo_glyph_extents(cr, &glyph, 1, &ink);
    // Ink of 50 x 80 in a 40 x 40 box gives min(0.8, 0.5) = 0.5. The lower limit of 1 avoids
    // dividing by zero for a character without ink, such as a space.
    const double scale =
        std::min(box.w / std::max(ink.width, 1.0), box.h / std::max(ink.height, 1.0));
    cairo_translate(cr, box.x + box.w / 2, box.y + box.h / 2);
    cairo_scale(cr, scale, scale);
    glyph.x = -(ink.x_bearing + ink.width / 2);
    glyph.y = -(ink.y_bearing + ink.height / 2);
    cairo_glyph_path(cr, &glyph, 1);
    cairo_restore(cr);
}

void Fonts::textPath(cairo_t* cr, Face face, const std::string& text, double size, double centreX,
                     double centreY) const {
    cairo_save(cr);
    select(cr, face, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    cairo_move_to(cr, centreX - (ink.x_bearing + ink.width / 2),
                  centreY - (ink.y_bearing + ink.height / 2));
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace assetgen
