#pragma once

#include <array>
#include <optional>

#include "ai/GameReview.h"

// Each side's accuracy over a reviewed game, as a percentage. From the centipawns (White's side)
// before and after each move:
//   win%(cp)  = 50 + 50 * (2 / (1 + exp(-0.00368208 * cp)) - 1)   from the mover's side;
//               a mate counts as cp = +-10000, i.e. 100 or 0
//   move      = 103.1668 * exp(-0.04354 * (win%before - win%after)) - 3.1669, kept in 0..100
//   accuracy  = the mean of the side's moves
namespace ReviewAccuracy {

double WinPercent(int centipawns);
double MoveAccuracy(double winBefore, double winAfter);
// The centipawns the formula reads from a score: its own, or +-10000 for a mate.
int Centipawns(const PositionScore& score);
// White's and Black's; empty for a side with no reviewed move yet.
std::array<std::optional<double>, 2> Sides(const GameReview& review,
                                           const std::vector<Move>& played);

}  // namespace ReviewAccuracy
