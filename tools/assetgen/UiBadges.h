#pragma once

#include <cairo.h>

#include <filesystem>

#include "Fonts.h"
#include "PieceArt.h"

namespace assetgen {

// Coloured pictures: game-end result icons, stars, locks, puzzle-map level buttons, the flag
// marker, solved badges, the splash logo and the theme icons.
class UiBadges {
public:
    UiBadges(const Fonts& fonts, const PieceArt& pieces) : fonts_(fonts), pieces_(pieces) {}

    // Writes Textures/UI/Badges/*.png, Textures/UI/Map/*.png and Textures/Game/Theme_s_{n}@2x.png.
    bool writeAll(const std::filesystem::path& root) const;

private:
    bool writeThemeIcons(const std::filesystem::path& root) const;
    // Paints a piece picture centred on (cx, cy), scaled to the height and turned by angle.
    void paintPiece(cairo_t* cr, int theme, bool white, int kind, double cx, double cy,
                    double height, double angle) const;

    const Fonts& fonts_;
    const PieceArt& pieces_;
};

}  // namespace assetgen
