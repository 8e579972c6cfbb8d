#pragma once

#include "rules/Move.h"

// Fixed-capacity move buffer for the search and perft: filling it never allocates.
// 218 is the most legal moves any position has; pseudo-legal lists stay below 256 too.
struct MoveList {
    static constexpr int Capacity = 256;
    Move moves[Capacity];
    int count = 0;

    void clear() { count = 0; }
    void push(const Move& move) { moves[count++] = move; }
    int size() const { return count; }
    bool empty() const { return count == 0; }
    Move& operator[](int i) { return moves[i]; }
    const Move& operator[](int i) const { return moves[i]; }
    Move* begin() { return moves; }
    Move* end() { return moves + count; }
    const Move* begin() const { return moves; }
    const Move* end() const { return moves + count; }
};
