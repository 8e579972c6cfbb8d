#pragma once

#include <functional>
#include <string_view>

namespace platform {
class Node;
}

// Builds the puzzle screens on the home screen's "Puzzle" page: the map, the play window and
// the challenge list, with the button that opens the list.
struct PuzzlePage {
    static constexpr int Levels = 60;
    static constexpr float Spacing = 168;  // between two levels along the map
    static constexpr float Bottom = 230;   // below level 1, room for the home footer
    static constexpr float Top = 260;      // above the last level
    static constexpr std::string_view MapPictures = "Textures/UI/Map";

    static void Build(platform::Node& page);

private:
    static void BuildMap(platform::Node& page);
    static void BuildEntry(platform::Node& content, int index);
    static void BuildPath(platform::Node& content);
    // A sign where the levels turn from one length of mate to the next.
    static void BuildSigns(platform::Node& content);
    static void BuildHeader(platform::Node& page);
};
