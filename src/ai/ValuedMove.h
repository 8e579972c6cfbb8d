#pragma once

#include <cstdint>

#include "ai/PieceValue.h"
#include "rules/Move.h"
#include "rules/MoveType.h"

// A move with its ordering score: captures by victim then attacker, promotions, then the
// history of quiet moves that raised alpha.
struct ValuedMove {
    Move move;
    int32_t score = 0;

    ValuedMove() = default;
    ValuedMove(const Move& m, const int (&heuristicHistory)[128][128])
        : move(m), score(Score(m, heuristicHistory)) {}

    static int32_t Score(const Move& m, const int (&heuristicHistory)[128][128]) {
        if (m.moveType & MoveType::Capture) {
            return 1000000 + 10 * PieceBaseValue(m.CapturePiece) - PieceBaseValue(m.Piece);
        }
        if (m.moveType & MoveType::Promotion) return 1000000 + 10 * PieceBaseValue(m.promotion);
        return heuristicHistory[m.from][m.to];
    }
};
