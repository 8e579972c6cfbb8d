#pragma once

#include <atomic>

// What a search may spend, handed in by whoever asks for a move: the level, the player's side
// (the computer plays the other), and the clocks the frame loop counts down while it thinks.
struct SearchLimits {
    int level = 3;
    bool playerWhite = true;
    // Without clocks a search is bounded by its depth only.
    bool clocked = false;
    const std::atomic<float>* whiteClock = nullptr;
    const std::atomic<float>* blackClock = nullptr;
};
