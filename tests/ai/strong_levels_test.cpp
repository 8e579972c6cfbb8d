// The levels above Expert through the computer's own request path: Stockfish on the worker.

#include <chrono>
#include <thread>

#include "AiTestSupport.h"
#include "base/EnvVar.h"
#include "engine/StrongLevels.h"

namespace {

using namespace std::chrono_literals;

// Black is to move. The stop test compares this text with GenerateFEN directly, so it must stay
// spelled exactly as GenerateFEN writes it.
const char* const Middlegame =
    "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9";

class StrongLevelsTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        // A skip in SetUp keeps the test body from running, while TearDown still does.
        if (!ChessAIMng::StrongLevelsAvailable()) GTEST_SKIP() << "no stockfish installed";
    }
    // Polls until the worker drops its thinking flag and joins only then, so a search that hangs
    // fails at the deadline instead of blocking in the join.
    void AwaitIdle() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (ai.thinking.load(std::memory_order_acquire)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no move came";
            std::this_thread::sleep_for(1ms);
        }
        ai.JoinSearch();
    }
    // The computer's move at the level, as the board asks for it.
    Move ComputerMove(int level) {
        SetLevel(level);
        // Cleared first so that a move left by an earlier search cannot pass as this one's answer.
        ai.resultMove = Move::Empty;
        ai.GetMove(10.0f, true);
        AwaitIdle();
        return ai.resultMove;
    }
};

TEST_F(StrongLevelsTest, EachLevelPlaysALegalMoveWithAndWithoutAClock) {
    for (int level = engine::FirstStrongLevel; level <= engine::LastLevel; ++level) {
        // 1 plays without a clock, 2 with one.
        for (const int timer : {1, 2}) {
            Start(Middlegame);
            SetClocked(timer == 2);
            whiteClock = 300;
            blackClock = 300;
            const std::string before = chess.GenerateFEN();
            const Move move = ComputerMove(level);
            EXPECT_TRUE(IsLegal(move)) << "level " << level << " timer " << timer;
            EXPECT_EQ(chess.GenerateFEN(), before) << "the board is left as it was";
        }
    }
}

TEST_F(StrongLevelsTest, AGameWithItsMovesIsHandedOverAndLeftAsItWas) {
    // Knights out and back: the position has been on the board before.
    Start(StartFen, {"g1f3", "g8f6", "f3g1", "f6g8", "e2e4"});
    const std::string before = chess.GenerateFEN();
    // A FEN holds no move list, so the history length is compared as well.
    const size_t played = chess.History.size();
    EXPECT_TRUE(IsLegal(ComputerMove(engine::FirstStrongLevel)));
    EXPECT_EQ(chess.GenerateFEN(), before);
    EXPECT_EQ(chess.History.size(), played);
}

TEST_F(StrongLevelsTest, StoppingAThinkingLevelLeavesTheBoardAsItWas) {
    Start(Middlegame);
    SetLevel(engine::LastLevel);
    ai.GetMove(10.0f, true);
    // Stops without waiting for a move, so the request is normally still in progress.
    ai.StopSearch();
    EXPECT_FALSE(ai.thinking.load());
    EXPECT_EQ(chess.GenerateFEN(), Middlegame);
}

TEST_F(StrongLevelsTest, WithoutStockfishAStrongLevelPlaysAsExpert) {
    // Set after SetUp has looked for Stockfish, so the fallback is tested only where the program
    // is installed.
    EnvVar off("CHESS_STOCKFISH", "none");
    Start(Middlegame);
    const std::string expert = SearchAt(ChessAIMng::LevelCount);
    // Starting again resets the search data, so both searches begin alike and can be compared move
    // for move.
    Start(Middlegame);
    EXPECT_EQ(Text(ComputerMove(engine::LastLevel)), expert);
}

}  // namespace
