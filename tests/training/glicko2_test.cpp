/*
 * Checks Glicko2::Update against known figures and against the direction and size a rating change
 * should have; a Game holds the opponent's rating, the opponent's deviation and the score, 1 for a
 * win and 0 for a loss.
 */
#include <gtest/gtest.h>

#include "training/Glicko2.h"

namespace {

TEST(Glicko2Test, ReproducesTheWorkedExampleOfThePaper) {
    const Glicko2::Rating player{1500, 200, 0.06};
    const Glicko2::Game games[] = {{1400, 30, 1}, {1550, 100, 0}, {1700, 300, 0}};
    const Glicko2::Rating after = Glicko2::Update(player, games, 0.5);
    EXPECT_NEAR(after.rating, 1464.06, 0.01);
    EXPECT_NEAR(after.deviation, 151.52, 0.01);
    EXPECT_NEAR(after.volatility, 0.05999, 0.00001);
}

TEST(Glicko2Test, APeriodWithoutGamesOnlyWidensTheDeviation) {
    const Glicko2::Rating player{1620, 80, 0.06};
    // With no games the squared volatility is added to the squared deviation on the internal
    // scale, which takes 80 to about 80.7.
    const Glicko2::Rating after = Glicko2::Update(player, {}, 0.5);
    EXPECT_DOUBLE_EQ(after.rating, 1620);
    EXPECT_GT(after.deviation, 80);
    EXPECT_DOUBLE_EQ(after.volatility, 0.06);
}

// A newcomer moves far on one result, a settled player little; a surprise moves more.
TEST(Glicko2Test, TheChangeFollowsTheDeviationAndTheSurprise) {
    const Glicko2::Game win{1500, 80, 1};
    const double newcomer = Glicko2::Update({1500, 350, 0.06}, {&win, 1}, 0.5).rating - 1500;
    const double settled = Glicko2::Update({1500, 60, 0.06}, {&win, 1}, 0.5).rating - 1500;
    EXPECT_GT(newcomer, 100);
    EXPECT_GT(settled, 0);
    EXPECT_LT(settled, 15);
    const Glicko2::Game easyWin{1100, 80, 1}, hardWin{1900, 80, 1};
    // A 1500 player is expected to score about 0.9 against 1100 and 0.1 against 1900, so the
    // second win must gain more.
    EXPECT_LT(Glicko2::Update({1500, 100, 0.06}, {&easyWin, 1}, 0.5).rating,
              Glicko2::Update({1500, 100, 0.06}, {&hardWin, 1}, 0.5).rating);
}

}  // namespace
