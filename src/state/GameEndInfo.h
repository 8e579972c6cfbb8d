#pragma once

// How a game ended. Win is a checkmate, whichever side is mated; Fail is a failed puzzle.
enum class GameEndInfo {
    Win = 0,
    TimeOut = 1,
    Fail = 2,
    Draw = 3,
    Stalemate = 4,
    InsufficientMaterial = 5,
    ThreefoldRepeat = 6,
    FiftyRoundDraw = 7,
};
