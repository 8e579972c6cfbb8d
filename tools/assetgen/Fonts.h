#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

struct Box {
    double x, y, w, h;
};

// The DejaVu faces the pictures are drawn with, loaded through FreeType.
class Fonts {
public:
    enum class Face { Regular, Bold };

    // Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from the folder; ok() tells whether both loaded.
    explicit Fonts(const std::filesystem::path& folder);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return regular_ && bold_; }

    // Adds the outline of one character to the current path at the given size, its ink centred
    // horizontally on centreX and its lowest point at bottomY; yScale stretches it upward.
    void glyphPath(cairo_t* cr, Face face, char32_t code, double size, double centreX,
                   double bottomY, double yScale = 1.0) const;
    // The ink size of one character at the given size.
    Box glyphInk(Face face, char32_t code, double size) const;
    // Adds the outline of one character scaled to fit the box, centred in it.
    void fitGlyphPath(cairo_t* cr, Face face, char32_t code, Box box) const;
    // Adds the outline of a text line centred on (centreX, centreY).
    void textPath(cairo_t* cr, Face face, const std::string& text, double size, double centreX,
                  double centreY) const;

    struct Loaded;  // a FreeType face with its cairo face

private:
    void select(cairo_t* cr, Face face, double size) const;
    unsigned long glyphIndex(Face face, char32_t code) const;

    void* library_ = nullptr;
    Loaded* regular_ = nullptr;
    Loaded* bold_ = nullptr;
};

}  // namespace assetgen
