#pragma once

#include <filesystem>

#include "Fonts.h"

namespace assetgen {

// The program's icon for desktops: Icons/chess_{N}.png for the hicolor sizes (the window icon
// and the installed icons).
class AppIcon {
public:
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

    explicit AppIcon(const Fonts& fonts) : fonts_(fonts) {}
    bool writeAll(const std::filesystem::path& out) const;

private:
    bool write(const std::filesystem::path& file, int size) const;
    const Fonts& fonts_;
};

}  // namespace assetgen
