/*
 * Plays fixture puzzles through TrainingAttempt and checks the verdict on each move. Begin checks
 * the puzzle and plays the opponent's first move; after that Try refuses a move, plays it together
 * with the stored reply, or ends the puzzle. Wrong moves and hints leave a mark that Mistaken
 * reports.
 */
#include <gtest/gtest.h>

#include "TrainingFixture.h"
#include "rules/Helper.h"
#include "training/TrainingAttempt.h"

namespace {

// Ranks lie 16 apart although a rank has 8 files, so e2 is 1 * 16 + 4 = 20 and a8 is 7 * 16 + 0 =
// 112. The name is not checked.
int Square(const char* name) {
    return (name[1] - '1') * 16 + (name[0] - 'a');
}

Move M(const char* from, const char* to) {
    Move move;
    move.from = Square(from);
    move.to = Square(to);
    return move;
}

using Verdict = TrainingAttempt::Verdict;

class TrainingAttemptTest : public ::testing::Test {
protected:
    TrainingLibrary library = FixtureLibrary();
    TrainingAttempt attempt;
};

TEST_F(TrainingAttemptTest, TheOpponentMovesFirstThenEachRightMoveIsAnswered) {
    ASSERT_TRUE(attempt.Begin(library.Puzzles()[2]));  // Black mates in 3
    EXPECT_FALSE(attempt.SolverWhite());
    EXPECT_EQ(attempt.OpponentMove(), M("c2", "d3"));
    EXPECT_EQ(attempt.LastMove(), M("c2", "d3"));
    EXPECT_EQ(attempt.Try(M("e2", "e3")), Verdict::Right);
    // Try has already played the stored reply, so the last move is White's d3c2 and not the
    // solver's e2e3.
    EXPECT_EQ(attempt.LastMove(), M("d3", "c2"));
    EXPECT_EQ(attempt.Try(M("d4", "d3")), Verdict::Right);
    EXPECT_EQ(attempt.Try(M("e3", "e1")), Verdict::Solved);
    EXPECT_TRUE(attempt.Finished());
    EXPECT_FALSE(attempt.Mistaken());
    // Black's queen still stands on a2; it has no moves because the puzzle is finished.
    EXPECT_TRUE(attempt.MovesFrom(Square("a2")).empty());
}

TEST_F(TrainingAttemptTest, AWrongMoveIsRefusedAndLeavesThePositionAsItWas) {
    ASSERT_TRUE(attempt.Begin(library.Puzzles()[1]));
    const std::string before = attempt.Fen();
    EXPECT_NE(attempt.FenAfter(M("f6", "f5")).find("/3bpr2/"), std::string::npos);  // shown, not played
    EXPECT_EQ(attempt.Try(M("f6", "f5")), Verdict::Wrong);  // legal, not the solution
    EXPECT_EQ(attempt.Try(M("f6", "a1")), Verdict::Wrong);  // no move of the rook
    EXPECT_EQ(attempt.Fen(), before);
    EXPECT_TRUE(attempt.Mistaken());
    EXPECT_EQ(attempt.Try(M("e7", "f7")), Verdict::Right);  // still solvable
    EXPECT_EQ(attempt.Try(M("f6", "h6")), Verdict::Solved);
}

TEST_F(TrainingAttemptTest, AnotherMateSolvesAndAHintCountsAsAMistake) {
    ASSERT_TRUE(attempt.Begin(library.Puzzles()[0]));
    EXPECT_EQ(attempt.Try(M("b1", "b8")), Verdict::Solved);  // the solution has Ra8
    EXPECT_FALSE(attempt.Mistaken());
    attempt.Restart();
    EXPECT_FALSE(attempt.Finished());
    EXPECT_EQ(attempt.Hint(), M("a1", "a8"));
    EXPECT_TRUE(attempt.Mistaken());
    EXPECT_EQ(attempt.Try(M("a1", "a8")), Verdict::Solved);
}

TEST_F(TrainingAttemptTest, APuzzleWhoseMovesDoNotFitIsRefused) {
    TrainingPuzzle bad = library.Puzzles()[0];
    // c7c5 is legal here, so Begin must look past the first move to refuse the puzzle.
    bad.moves = {"c7c5", "e1e8"};  // no piece on e1
    EXPECT_FALSE(attempt.Begin(bad));
    bad.fen = "not a position";
    EXPECT_FALSE(attempt.Begin(bad));
}

}  // namespace
