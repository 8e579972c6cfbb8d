#pragma once

#include <vector>

namespace strength {

struct GameScore {
    double opponentElo;
    double score;  // 1, 0.5 or 0
};

struct Performance {
    double elo = 0;    // the rating that expects exactly the points scored
    double error = 0;  // half the 95% interval
    // Every game lost (or won): no rating expects that, so elo is the bound at which the
    // expected total is half a point short of (or above) the result.
    bool below = false;
    bool above = false;
    int games = 0;
    double points = 0;
};

// The performance rating on the opponents' scale, by maximum likelihood under the logistic
// model E = 1 / (1 + 10^((opponent - elo) / 400)).
Performance PerformanceRating(const std::vector<GameScore>& games);

}  // namespace strength
