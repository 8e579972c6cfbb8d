// The strength tool's rating from game results.
#include <gtest/gtest.h>

#include "Elo.h"

namespace {

using strength::GameScore;
using strength::PerformanceRating;

TEST(PerformanceRatingTest, RatingExpectsThePointsScored) {
    struct Case {
        const char* what;
        std::vector<GameScore> games;
        double elo;
    };
    // The rating sought is the one whose expected points equal those scored. Three points from
    // four means odds of 3 to 1, hence 400 * log10(3) = 190.85 above the opponents.
    const Case cases[] = {
        {"even score", {{1500, 1}, {1500, 0}}, 1500},
        {"three quarters: 400 * log10(3) above",
         {{1500, 1}, {1500, 1}, {1500, 1}, {1500, 0}},
         1500 + 190.85},
        {"draws count half", {{1400, 0.5}, {1600, 0.5}}, 1500},
    };
    for (const Case& c : cases) {
        const strength::Performance p = PerformanceRating(c.games);
        EXPECT_NEAR(p.elo, c.elo, 0.1) << c.what;
        EXPECT_FALSE(p.below || p.above) << c.what;
        EXPECT_GT(p.error, 0) << c.what;
    }
}

TEST(PerformanceRatingTest, ErrorShrinksWithGamesAndAllLostIsABound) {
    std::vector<GameScore> few(8, {1500, 0.5}), many(128, {1500, 0.5});
    // The error falls with the square root of the number of games: 128 / 8 = 16 times as many make
    // it 4 times smaller.
    EXPECT_NEAR(PerformanceRating(few).error / PerformanceRating(many).error, 4.0, 0.01);
    // No finite rating expects zero points, so the result is flagged as a bound.
    const strength::Performance lost = PerformanceRating(std::vector<GameScore>(10, {1350, 0}));
    EXPECT_TRUE(lost.below);
    EXPECT_LT(lost.elo, 1350);
    EXPECT_TRUE(PerformanceRating(std::vector<GameScore>(10, {1350, 1})).above);
}

}  // namespace
