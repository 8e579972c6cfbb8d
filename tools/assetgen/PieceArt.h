#pragma once

#include <filesystem>

#include "Canvas.h"
#include "Fonts.h"

namespace assetgen {

// The piece pictures of the four themes: 1 classic flat, 2 carved wood, 3 neon outline,
// 4 tall shaded figures.
class PieceArt {
public:
    static constexpr int kThemes = 4;
    static constexpr const char* kLetters = "PNBRQK";

    explicit PieceArt(const Fonts& fonts) : fonts_(fonts) {}

    static int width(int theme);
    static int height(int theme);

    // Draws piece kind (index into kLetters) onto a fresh canvas of the theme's size.
    void draw(Canvas& canvas, int theme, bool white, int kind) const;
    // Writes "{theme}_{w|b}{letter}@2x.png" for every theme, colour and kind under Textures/Game.
    bool writeAll(const std::filesystem::path& root) const;
    // One picture of every set side by side, for looking at them (not shipped).
    bool writeContactSheet(const std::filesystem::path& file) const;

private:
    const Fonts& fonts_;
};

}  // namespace assetgen
