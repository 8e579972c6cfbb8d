#pragma once

#include <filesystem>

namespace assetgen {

// The full-screen portrait backgrounds behind the board and the menus.
class BackgroundArt {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;
    static constexpr int kCount = 6;

    // Writes Textures/Backgrounds/Background_{0..5}.png.
    bool writeAll(const std::filesystem::path& root) const;
};

}  // namespace assetgen
