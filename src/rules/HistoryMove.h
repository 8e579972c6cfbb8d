#pragma once

#include <array>
#include <cstdint>

#include "rules/Move.h"

class ChessMng;

// An executed move with the state of the position before it.
struct HistoryMove {
    Move move;
    // Laid out like the same fields of ChessMng, so that recording them is a few block copies;
    // but EnPassant comes before the flags, so the copy does not read flags and EnPassant as
    // one word, which would stall on the two separate stores the undo makes.
    std::array<int32_t, 2> kings{0, 0};  // white king's square first
    bool turn = true;                    // the mover
    int32_t Round = 0;
    int32_t HalfRound = 0;
    int32_t EnPassant = -1;
    bool wKingsideCastle = false;
    bool wQueensideCastle = false;
    bool bKingsideCastle = false;
    bool bQueensideCastle = false;

private:
    friend class ChessMng;
    // The position hash before and after the move, set by the make so the undo need not work
    // it out again; 0 in a record made elsewhere.
    struct Hashes {
        int64_t before = 0;
        int64_t after = 0;
    };
    Hashes hashes;

public:
    HistoryMove() = default;
    // Takes every field but the move from the shared ChessMng instance.
    explicit HistoryMove(const Move& move);
    HistoryMove(const Move& move, const ChessMng& position) : HistoryMove(move, position, {}) {}
    // For the make, which alone can name the hashes.
    HistoryMove(const Move& move, const ChessMng& position, Hashes hashes);
};
