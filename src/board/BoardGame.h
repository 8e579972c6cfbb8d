#pragma once

#include <functional>
#include <string>

#include "state/CapturedCounts.h"

namespace platform {
class Behaviour;
}  // namespace platform

class ChessMng;
class WinPanel;
struct Move;

// The running game as the board's parts see it: the controller's own fields, lent to each part
// when the controller builds it, and the behaviour whose frames drive the parts' sequences.
struct BoardGame {
    platform::Behaviour& runner;
    ChessMng* const& chess;
    // The side whose clock runs.
    bool& isWhiteMove;
    CapturedCounts& captured;
    const float& moveTime;
    WinPanel* const& winPanel;
};

// What the parts ask of the pieces on the board; the controller answers.
struct BoardEvents {
    std::function<void()> piecesInactive;
    std::function<void(bool block)> piecesBlock;
    // Plays and shows a move on the board.
    std::function<void(const Move&)> play;
    // Shows a hint's move as the targets of its piece.
    std::function<void(const Move&)> showHint;
    std::function<void()> clearRange;
    // Ends every sequence of the running game and the search.
    std::function<void()> stopGame;
    std::function<void()> closeGamePanels;
    // Says a line to a player who listens to the screen.
    std::function<void(const std::string&)> announce;
};
