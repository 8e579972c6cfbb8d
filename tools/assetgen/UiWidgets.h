#pragma once

#include <filesystem>

namespace assetgen {

// Buttons, panel frames, switches, bars and board markers. Frames are drawn to be sliced: their
// corners fit in the outer 48 pixels, so the middle can stretch.
class UiWidgets {
public:
    // Writes the pictures under Textures/UI/Widgets.
    bool writeAll(const std::filesystem::path& root) const;
};

}  // namespace assetgen
