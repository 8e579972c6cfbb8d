#pragma once

#include <filesystem>

namespace assetgen {

// The eleven sound effects, synthesised; the sound player addresses them by number.
class SoundArt {
public:
    static constexpr int kCount = 11;
    // File names by sound number (0 button press ... 10 game-page button).
    static const char* fileName(int number);

    // Writes Sounds/{name}.wav for every number.
    bool writeAll(const std::filesystem::path& root) const;
};

}  // namespace assetgen
