#pragma once

#include <functional>
#include <string>

// The move list beside the board as the controller writes it: the game page keeps the list and
// the board only tells it what happened. An empty entry (a board without its page) does nothing.
struct MoveLogSink {
    // A move's line: its number ("" for Black's), the piece, the piece it took (0 for none) and
    // the move in algebraic notation.
    struct Line {
        bool white;
        std::string number;
        char piece;
        char taken;
        std::string text;
    };

    std::function<void()> clear;
    std::function<void()> dropLast;
    std::function<void(const Line&)> add;
    // The lines' pictures again (the piece style changed, or the search took the board).
    std::function<void()> refresh;
};
