#pragma once

#include <array>
#include <cstdint>

#include "rules/Move.h"

class ChessMng;

// An executed move with the state of the position before it.
struct HistoryMove {
    Move move;
    std::array<int32_t, 2> kings{0, 0};  // white king's square first
    bool turn = true;                    // the mover
    bool wKingsideCastle = false;
    bool wQueensideCastle = false;
    bool bKingsideCastle = false;
    bool bQueensideCastle = false;
    int32_t EnPassant = -1;
    int32_t HalfRound = 0;
    int32_t Round = 0;

    HistoryMove() = default;
    // Takes every field but the move from the shared ChessMng instance.
    explicit HistoryMove(const Move& move);
    HistoryMove(const Move& move, const ChessMng& position);
};
