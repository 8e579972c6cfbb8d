#pragma once

#include <array>

#include "rules/Piece.h"

// The piece objects of one position. A board holds at most 64 pieces, so 64 objects serve every
// position; taking back a capture reuses a freed object instead of allocating.
class PiecePool {
public:
    static constexpr int Size = 64;

    PiecePool() { reset(); }
    PiecePool(const PiecePool&) = delete;
    PiecePool& operator=(const PiecePool&) = delete;

    // Every object free again.
    void reset() {
        for (int i = 0; i < Size; ++i) free_[i] = &pieces_[Size - 1 - i];
        freeCount_ = Size;
    }
    // Null when every object is on the board.
    Piece* take(bool color, char type) {
        if (freeCount_ == 0) return nullptr;
        Piece* piece = free_[--freeCount_];
        piece->Color = color;
        piece->Type = type;
        return piece;
    }
    void give(Piece* piece) {
        if (freeCount_ < Size) free_[freeCount_++] = piece;
    }

private:
    std::array<Piece, Size> pieces_;
    std::array<Piece*, Size> free_;
    int freeCount_ = 0;
};
