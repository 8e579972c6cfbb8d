#pragma once

#include <string>

// A piece on the board. It keeps its identity while it moves; promotion changes Type in place.
class Piece {
public:
    bool Color = true;  // true for White
    char Type = 0;      // lower-case letter: p n b r q k

    Piece() = default;
    Piece(bool color, char type) : Color(color), Type(type) {}

    // "w" or "b" followed by the type letter: wk, bp.
    std::string ToString() const { return std::string(1, Color ? 'w' : 'b') + Type; }
};
