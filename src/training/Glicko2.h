#pragma once

#include <span>

// Glicko-2 (Glickman, "Example of the Glicko-2 system"): a rating, its deviation and its
// volatility, updated once per rating period from the games played in it. Ratings and deviations
// are on the Glicko scale (1500 / 350 for a newcomer).
struct Glicko2 {
    struct Rating {
        double rating = 1500;
        double deviation = 350;
        double volatility = 0.06;
    };
    struct Game {
        double opponentRating = 1500;
        double opponentDeviation = 350;
        double score = 0;  // 1 won, 0.5 drawn, 0 lost
    };

    // The rating after one period; a period without games only widens the deviation.
    static Rating Update(const Rating& player, std::span<const Game> games, double tau);
};
