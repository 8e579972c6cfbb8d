#pragma once

namespace platform {
class Node;
}
class BoardClocks;

// The board screen on a canvas taller than the design (phones of 18:9 and taller): the extra
// height goes to larger player cards and clocks and to a board across the screen's width,
// centred between the cards and the buttons. A shorter canvas (the phone turned, the window
// resized) gets the design's own layout back.
struct BoardLayout {
    static constexpr float TallBoardWidth = 712;  // the board's frame, of 720
    static constexpr float TallCardHeight = 160;
    // Below this canvas height the design's own layout stays (centred, a little room spare).
    static constexpr float TallMinHeight = 1400;

    // What a fit changes, as it stands.
    struct Look {
        float playersHeight = 0, cardHeight = 0, clockFont = 0, timerY = 0, nameFont = 0,
              thinkingY = 0, nameLift = 0, boardY = 0, boardScale = 1;
    };
    // The page as BoardBuilder made it; taken before the first fit.
    static Look Built(platform::Node& page, const BoardClocks& clocks);
    // The page for a canvas `height` design units tall (720 wide).
    static void Fit(platform::Node& page, BoardClocks& clocks, float height, const Look& built);
    static float TallBoardScale();

private:
    static void Apply(platform::Node& page, BoardClocks& clocks, const Look& look);
};
