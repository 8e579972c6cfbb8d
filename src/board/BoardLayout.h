#pragma once

namespace platform {
class Node;
}
class BoardClocks;

// The board screen on a canvas taller than the design (phones of 18:9 and taller): the extra
// height goes to larger player cards and clocks and to a board across the screen's width,
// centred between the cards and the buttons.
struct BoardLayout {
    static constexpr float TallBoardWidth = 712;  // the board's frame, of 720
    static constexpr float TallCardHeight = 160;
    // Below this canvas height the design's own layout stays (centred, a little room spare).
    static constexpr float TallMinHeight = 1400;

    // The page as BoardBuilder made it, for a canvas `height` design units tall (720 wide).
    static void FitTall(platform::Node& page, BoardClocks& clocks, float height);
    static float TallBoardScale();
};
