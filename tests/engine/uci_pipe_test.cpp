/*
 * Checks how an outside chess program is found, started, asked for moves and stopped.
 * FindStockfish gives a path, UciPipe runs that program, and BestMove takes a position, the moves
 * played from it and a go command, and returns a move or an empty string. StrongPlayer is asked by
 * level and optional clock instead. Tests that need a real engine skip themselves when none is
 * installed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "base/EnvVar.h"
#include "engine/StrongLevels.h"
#include "engine/StrongPlayer.h"
#include "engine/UciPipe.h"

namespace {

using engine::StrongPlayer;
using engine::UciPipe;

const char* const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::string Stockfish() {
    return UciPipe::FindStockfish();
}

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in and
// must leave the test itself.
#define REQUIRE_STOCKFISH() \
    if (Stockfish().empty()) GTEST_SKIP() << "no stockfish installed"

TEST(FindStockfishTest, TheSettingChoosesOrTurnsItOff) {
    REQUIRE_STOCKFISH();
    const std::string found = Stockfish();
    {
        EnvVar off("CHESS_STOCKFISH", "none");
        EXPECT_EQ(UciPipe::FindStockfish(), "");
    }
    {
        // Not a program: the usual places are searched instead.
        EnvVar wrong("CHESS_STOCKFISH", "/nonexistent/stockfish");
        EXPECT_EQ(UciPipe::FindStockfish(), found);
    }
    EnvVar chosen("CHESS_STOCKFISH", "/bin/cat");
    // cat is no chess engine, yet it is accepted: the choice does not depend on the program
    // answering UCI.
    EXPECT_EQ(UciPipe::FindStockfish(), "/bin/cat");
}

TEST(UciPipeTest, AProgramThatCannotRunIsNotOk) {
    // /bin/true ends at once, before any answer.
    for (const char* program : {"", "/nonexistent/engine", "/bin/true"}) {
        UciPipe pipe(program, {});
        EXPECT_FALSE(pipe.ok()) << program;
        EXPECT_EQ(pipe.BestMove(Start, {}, "go movetime 10"), "") << program;
    }
}

TEST(UciPipeTest, AStartCancelledIsNotWaitedFor) {
    REQUIRE_STOCKFISH();
    // A program that would answer: a cancelled start still leaves it unused.
    const std::atomic<bool> cancel{true};
    UciPipe pipe(Stockfish(), engine::RepeatableStockfish, &cancel);
    EXPECT_FALSE(pipe.ok());
    const std::atomic<bool> go{false};
    EXPECT_TRUE(UciPipe(Stockfish(), engine::RepeatableStockfish, &go).ok());
}

TEST(UciPipeTest, StopsAnEndlessSearchAtTheDeadlineOrOnCancel) {
    REQUIRE_STOCKFISH();
    UciPipe pipe(Stockfish(), engine::RepeatableStockfish);
    ASSERT_TRUE(pipe.ok());
    // The 50 ends a search that has no end of its own, and the best move so far comes back; a
    // cancel, below, gives no move at all.
    EXPECT_EQ(pipe.BestMove(Start, {"e2e4"}, "go infinite", 50).size(), 4u);
    std::atomic<bool> cancel{true};
    EXPECT_EQ(pipe.BestMove(Start, {}, "go infinite", 0, &cancel), "");
    // The pipe is in step again: the next search answers for its own position.
    EXPECT_EQ(pipe.BestMove("7k/8/6K1/8/8/8/8/R7 w - - 0 1", {}, "go depth 5"), "a1a8");
}

TEST(StrongPlayerTest, EveryLevelPlaysUnderEachKindOfLimit) {
    REQUIRE_STOCKFISH();
    StrongPlayer player;
    const std::optional<StrongPlayer::Clock> limits[] = {std::nullopt,
                                                         StrongPlayer::Clock{2000, 1500, 100}};
    for (int level = engine::FirstStrongLevel; level <= engine::LastLevel; ++level) {
        for (const auto& clock : limits) {
            EXPECT_EQ(player.Play(Start, {"e2e4", "e7e5"}, level, clock).size(), 4u) << level;
        }
    }
    EXPECT_EQ(StrongPlayer::GoCommand(std::nullopt), "go movetime 800");
    // The clock's third number is the increment, and it is sent for both sides.
    EXPECT_EQ(StrongPlayer::GoCommand(StrongPlayer::Clock{2000, 1500, 100}),
              "go wtime 2000 btime 1500 winc 100 binc 100");
}

TEST(StrongPlayerTest, WithoutAProgramThereIsNoMove) {
    StrongPlayer player("/nonexistent/stockfish");
    EXPECT_EQ(player.Play(Start, {}, engine::FirstStrongLevel, std::nullopt), "");
}

}  // namespace
