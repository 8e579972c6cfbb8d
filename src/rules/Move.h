#pragma once

#include <cstdint>
#include <string>

#include "rules/MoveType.h"

// A move of the 0x88 board. Piece letters are lower case; 0 means none.
struct Move {
    bool color = false;  // the mover, true for White
    int32_t from = 0;
    int32_t to = 0;  // for castling the king's destination
    int32_t moveType = 0;
    char promotion = 0;
    char CapturePiece = 0;  // 'p' for en passant
    char Piece = 0;         // the moving piece before the move

    static const Move Empty;

    // Two moves are the same move when they go between the same squares with the same promotion.
    bool operator==(const Move& other) const {
        return from == other.from && to == other.to && promotion == other.promotion;
    }
    bool operator!=(const Move& other) const { return !(*this == other); }

    // Diagnostic text: Pe2-e4, nb8-c6, Qd1xd7.
    std::string ToString() const;
};
