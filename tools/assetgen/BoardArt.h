#pragma once

#include <filesystem>

#include "Canvas.h"

namespace assetgen {

// The 8 x 8 board pictures: one per piece theme, and the choices of the board picker.
// a1 is the dark square at the bottom left.
class BoardArt {
public:
    static constexpr int kSize = 1440;
    static constexpr int kChoices = 6;

    // Writes ChessBoards/ChessBoard_{1..4}@2x.png and ChessBoards/BoardChoice_{0..5}@2x.png.
    bool writeAll(const std::filesystem::path& root) const;

    enum class Texture { Flat, Wood, Marble, Neon };
    struct Style {
        unsigned light, dark;
        Texture texture;
        unsigned seed;
    };
    // Draws a board of the given style at any size (theme icons use small ones).
    static void draw(cairo_t* cr, int size, const Style& style);
    static Style themeStyle(int theme);
};

}  // namespace assetgen
