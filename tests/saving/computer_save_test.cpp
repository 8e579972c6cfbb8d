// Saving while the computer thinks on its worker thread.
#include <atomic>
#include <chrono>
#include <thread>

#include "SaveFixture.h"
#include "ai/ChessAIMng.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "services/TimeMng.h"
#include "state/GameData.h"

namespace {

class ComputerSaveTest : public SaveTest {
protected:
    void SetUp() override {
        launch.setup.mode = GameMode::VsComputer;
        launch.setup.level = 2;
        launch.setup.playerWhite = true;
        SaveTest::SetUp();
        // The search waits after its first iteration while `hold` is raised, so a test can act
        // while it is surely thinking.
        ChessAIMng::Instance().OnIterationDone = [this](int, int) {
            entered = true;
            while (hold) std::this_thread::yield();
        };
    }
    void TearDown() override {
        hold = false;
        SaveTest::TearDown();
        ChessAIMng::Instance().OnIterationDone = nullptr;
    }

    // Frames until the computer's search is under way and held.
    void RunUntilHeld() {
        for (int i = 0; i < 600 && !ChessAIMng::Instance().thinking; ++i) Run(1.0f / 60);
        ASSERT_TRUE(ChessAIMng::Instance().thinking);
        while (!entered) std::this_thread::yield();
    }
    // Frames until the history reaches `size`, with real time for the worker in between.
    void RunUntilMoves(size_t size) {
        // Bounded by the wall clock, not a frame count: a loaded machine thinks slower.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The search plays its lines on the game's board: the history is read only while no
        // search runs.
        auto reached = [size] {
            return !ChessAIMng::Instance().thinking && ChessMng::Instance().History.size() >= size;
        };
        while (!reached() && std::chrono::steady_clock::now() < giveUp) {
            Run(1.0f / 60);
            if (ChessAIMng::Instance().thinking) std::this_thread::yield();
        }
    }

    std::atomic<bool> hold{true};
    std::atomic<bool> entered{false};
};

}  // namespace

TEST_F(ComputerSaveTest, APauseWhileItThinksStoresThePositionBeforeItsSearchAndItMovesOnceAfter) {
    Play("e2", "e4");
    const std::string beforeSearch = ChessMng::Instance().GenerateFEN();
    RunUntilHeld();
    app().pause();
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.FenforRestore, beforeSearch);
    ASSERT_TRUE(data.MoveStackforRestore);
    EXPECT_EQ(data.MoveStackforRestore->size(), 1u);
    EXPECT_TRUE(data.CanRestore);
    EXPECT_TRUE(ChessAIMng::Instance().ForceQuit);
    hold = false;

    app().resume();
    RunUntilMoves(2);
    ASSERT_EQ(ChessMng::Instance().History.size(), 2u) << "the abandoned move is made on return";
    Run(2);
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u) << "and only once";
    EXPECT_FALSE(ChessAIMng::Instance().ForceQuit);
    EXPECT_TRUE(GameData::Instance().IsPlayerRound());
}

TEST_F(ComputerSaveTest, AGameQuitWhileItThinksResumesWithOneComputerMove) {
    Play("e2", "e4");
    RunUntilHeld();
    hold = false;
    Restart();
    EXPECT_EQ(ChessMng::Instance().History.size(), 1u);
    RunUntilMoves(2);
    ASSERT_EQ(ChessMng::Instance().History.size(), 2u);
    Run(2);
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u);
}

namespace {

// A pause of a given length on the device clock, with a time server set.
class PauseLengthTest : public SaveTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(PauseLengthTest, OnlyAPauseOfMoreThanTenSecondsAsksForTheTime) {
    DateTime clock = LocalNow();
    TimeMng::LocalClock = [&clock] { return clock; };
    // Nothing listens there: the request fails quickly, and only its start matters.
    setenv("CHESS_TIME_SERVER", "http://127.0.0.1:9", 1);
    platform::LogCapture log;
    app().pause();
    clock += std::chrono::seconds(GetParam());
    app().resume();
    EXPECT_EQ(log.contains("TimeMng: asking"), GetParam() > 10) << GetParam() << " s";
    unsetenv("CHESS_TIME_SERVER");
}

INSTANTIATE_TEST_SUITE_P(Seconds, PauseLengthTest, ::testing::Values(5, 10, 11, 3600));

TEST_F(ComputerSaveTest, ANewGameRightAfterLeavingAThinkingComputerGetsItsMoves) {
    Play("e2", "e4");
    RunUntilHeld();
    board().StartDataSave();
    hold = false;
    // The stopped search ends on its own; no frame may pass meanwhile, or the save's wait
    // (virtual time) could run out while a loaded machine is still ending the worker.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ChessAIMng::Instance().thinking && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_FALSE(ChessAIMng::Instance().thinking);
    // Still inside the save's wait: the interrupted search has ended, its flag is up.
    Run(1.0f / 60);
    ASSERT_TRUE(ChessAIMng::Instance().ForceQuit);
    board().StartNewGame(GameSetup::VsComputer(2, false));
    RunUntilMoves(1);
    EXPECT_EQ(ChessMng::Instance().History.size(), 1u) << "the computer opens the new game";
}
