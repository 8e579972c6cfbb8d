#pragma once

#include <functional>

#include "board/ScreenSeams.h"

// What the home screen keeps of the puzzles, and how it opens the board for one. The home screen
// (UIManager) is one and registers itself for its lifetime; without it, the puzzles keep their
// own values.
class PuzzleHome {
public:
    int puzzleModeLevel = 0;
    int puzzleModeReachedLevel = 1;
    ScreenSeams::GameType gameType = ScreenSeams::GameType::PuzzleMode;

    // Brings the board up behind the loading overlay and runs `start` there; false when the home
    // screen has no overlay.
    virtual bool OpenBoardForPuzzle(std::function<void()> start) = 0;

    static PuzzleHome* Current() { return current; }

protected:
    PuzzleHome() { current = this; }
    ~PuzzleHome() {
        if (current == this) current = nullptr;
    }

private:
    static inline PuzzleHome* current = nullptr;
};
