/*
 * Turns a review's scores into one accuracy figure for each side. Sides walks the moves, converts
 * the scores around each into the mover's win chances and averages what MoveAccuracy makes of the
 * drop.
 */
#include "ai/ReviewAccuracy.h"

#include <algorithm>
#include <cmath>

namespace ReviewAccuracy {

double WinPercent(int centipawns) {
    return 50 + 50 * (2 / (1 + std::exp(-0.00368208 * centipawns)) - 1);
}

double MoveAccuracy(double winBefore, double winAfter) {
    // No drop gives 103.1668 - 3.1669 = 99.9999; a gain would pass 100, hence the clamp.
    return std::clamp(103.1668 * std::exp(-0.04354 * (winBefore - winAfter)) - 3.1669, 0.0, 100.0);
}

int Centipawns(const PositionScore& score) {
    if (!score.mate) return score.centipawns;
    return score.white > 0 ? 10000 : score.white < 0 ? -10000 : 0;
}

std::array<std::optional<double>, 2> Sides(const GameReview& review,
                                           const std::vector<Move>& played) {
    std::array<double, 2> sum{};
    std::array<int, 2> moves{};
    const std::vector<PositionScore>& scores = review.Scores();
    // A move needs the score after it too: 5 scored positions cover 4 moves, and none scored gives
    // -1, so the loop does not run.
    const int last = std::min<int>(review.Done() - 1, static_cast<int>(played.size()));
    for (int ply = 0; ply < last; ++ply) {
        const bool white = played[ply].color;
        const int sign = white ? 1 : -1;
        const double before = WinPercent(sign * Centipawns(scores[ply]));
        const double after = WinPercent(sign * Centipawns(scores[ply + 1]));
        sum[white ? 0 : 1] += MoveAccuracy(before, after);
        ++moves[white ? 0 : 1];
    }
    std::array<std::optional<double>, 2> sides;
    for (int side = 0; side < 2; ++side)
        if (moves[side] > 0) sides[side] = sum[side] / moves[side];
    return sides;
}

}  // namespace ReviewAccuracy
