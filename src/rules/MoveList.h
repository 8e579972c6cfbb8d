#pragma once

#include "rules/Move.h"

// Fixed-capacity move buffer for the search and perft: filling it never allocates.
// 218 is the most legal moves a real position has; the headroom serves odd positions read from
// FEN (many promoted pieces). A full buffer drops further moves rather than overrun.
struct MoveList {
    static constexpr int Capacity = 512;
    // Left uninitialised: the search builds one per node and only reads what it filled.
    union {
        Move moves[Capacity];
    };
    int count = 0;

    MoveList() {}

    void clear() { count = 0; }
    void push(const Move& move) {
        if (count < Capacity) moves[count++] = move;
    }
    int size() const { return count; }
    bool empty() const { return count == 0; }
    Move& operator[](int i) { return moves[i]; }
    const Move& operator[](int i) const { return moves[i]; }
    Move* begin() { return moves; }
    Move* end() { return moves + count; }
    const Move* begin() const { return moves; }
    const Move* end() const { return moves + count; }
};
