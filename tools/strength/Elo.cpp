/*
 * Turns a list of game results into one rating with a 95% margin. The expected total grows with
 * the rating, so halving an interval closes in on the rating that expects the points scored, and
 * the spread expected there gives the margin.
 */
#include "Elo.h"

#include <cmath>

namespace strength {

namespace {

double Expected(double elo, double opponent) {
    return 1.0 / (1.0 + std::pow(10.0, (opponent - elo) / 400.0));
}

double ExpectedTotal(const std::vector<GameScore>& games, double elo) {
    double total = 0;
    for (const GameScore& game : games) total += Expected(elo, game.opponentElo);
    return total;
}

// The rating whose expected total is the target; the total grows with the rating.
double Solve(const std::vector<GameScore>& games, double target) {
    double low = -2000, high = 6000;
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        (ExpectedTotal(games, middle) < target ? low : high) = middle;
    }
    return (low + high) / 2;
}

}  // namespace

Performance PerformanceRating(const std::vector<GameScore>& games) {
    Performance result;
    result.games = static_cast<int>(games.size());
    for (const GameScore& game : games) result.points += game.score;
    if (games.empty()) return result;
    result.below = result.points == 0;
    result.above = result.points == result.games;
    const double target = result.below ? 0.5 : result.above ? result.games - 0.5 : result.points;
    result.elo = Solve(games, target);
    double information = 0;
    for (const GameScore& game : games) {
        const double p = Expected(result.elo, game.opponentElo);
        information += p * (1 - p);
    }
    // The sum of p * (1 - p) tells how sharply the games fix the rating, and 400 / ln 10 turns
    // logistic units into Elo. Four games at p = 0.5 sum to 1, a margin of about 340.
    result.error = 1.96 * 400.0 / std::log(10.0) / std::sqrt(information);
    return result;
}

}  // namespace strength
