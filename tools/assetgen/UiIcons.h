#pragma once

#include <filesystem>

#include "Fonts.h"

namespace assetgen {

// White symbols on a clear ground (128 x 128) for the game page, menus and windows; the screens
// tint them with the image colour.
class UiIcons {
public:
    static constexpr int kSize = 128;

    explicit UiIcons(const Fonts& fonts) : fonts_(fonts) {}

    // Writes Textures/UI/Icons/Icon_*.png.
    bool writeAll(const std::filesystem::path& root) const;

private:
    const Fonts& fonts_;
};

}  // namespace assetgen
