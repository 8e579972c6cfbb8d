#pragma once

#include <stdexcept>
#include <string>

// Base value of a piece type in tenths of a pawn, by its lower-case letter.
inline int PieceBaseValue(char pieceType) {
    switch (pieceType) {
        case 'p':
            return 10;
        case 'n':
        case 'b':
            return 30;
        case 'r':
            return 50;
        case 'q':
            return 90;
        case 'k':
            return 900;
        default:
            throw std::out_of_range("unknown piece type '" + std::string(1, pieceType) + "'");
    }
}
