/*
 * Starts a game in which the human plays black and checks that the computer, thinking on another
 * thread, makes exactly one move and makes it as white.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HomeFixture.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

TEST_F(HomeTest, AsBlackTheComputerOpens) {
    Launch();
    StartVsComputer(1, false, 2, 2);
    EXPECT_FALSE(GameData::Instance().PlayerColor());
    // The computer thinks on its worker; the wall-clock bound only ends a broken run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ChessMng::Instance().History.empty() && std::chrono::steady_clock::now() < giveUp) {
        Run(0.1f);
        // The real sleep gives the worker time, since simulated frames can pass faster than it
        // thinks.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(ChessMng::Instance().History.size(), 1u);
    EXPECT_TRUE(ChessMng::Instance().History.back().move.color) << "White moved first";
}
