#pragma once

#include <cstdint>

#include "rules/ChessMng.h"

// Legal leaf count through the public list path: GetMove, ExecuteMove with the legality test,
// UndoMove.
inline uint64_t Perft(ChessMng& chess, int depth) {
    if (depth == 0) return 1;
    uint64_t nodes = 0;
    for (const Move& move : chess.GetMove(false, -1)) {
        if (!chess.ExecuteMove(move, true)) continue;
        nodes += Perft(chess, depth - 1);
        chess.UndoMove();
    }
    return nodes;
}
