/*
 * Plays puzzles through a TrainingSession and checks what each mode leaves in the player's
 * progress: rated tries, hints, streaks and the daily puzzle. Solve and AWrongMove both read the
 * session's current puzzle, so a test must start a mode before calling either. The session reports
 * to the coach, and the tests read the effect back through coach.Progress(), taking a copy of the
 * rating before the step they check.
 */
#include <gtest/gtest.h>

#include "../base/TempFolder.h"
#include "TrainingFixture.h"
#include "training/TrainingSession.h"
#include "training/TrainingStore.h"

namespace {

// Gives a 0x88 index, rank * 16 + file: "e4" is 3 * 16 + 4 = 52. The text is not checked and must
// hold two characters from at on.
int Square(const std::string& uci, size_t at) {
    return (uci[at + 1] - '1') * 16 + (uci[at] - 'a');
}

Move M(const std::string& uci) {
    Move move;
    move.from = Square(uci, 0);
    move.to = Square(uci, 2);
    return move;
}

// The solution's moves from the current one on, the way a player who knows it plays them.
TrainingSession::Outcome Solve(TrainingSession& session) {
    TrainingSession::Outcome outcome;
    const std::vector<std::string>& moves = session.Puzzle()->moves;
    // The player's moves are the odd entries; with four moves this plays moves[1] and moves[3] and
    // leaves moves[2] to the session. It starts at 1 whatever has been played, so the attempt must
    // be fresh. Any verdict but Right, Solved included, ends the loop.
    for (size_t i = 1; i < moves.size(); i += 2) {
        outcome = session.Play(M(moves[i]));
        if (outcome.verdict != TrainingAttempt::Verdict::Right) break;
    }
    return outcome;
}

// A legal move that is not the solution's (the solver's king or a pawn steps).
Move AWrongMove(TrainingSession& session) {
    TrainingAttempt& attempt = session.Attempt();
    const Move right = M(session.Puzzle()->moves[1]);
    for (int square = 0; square < 128; ++square)
        for (const Move& move : attempt.MovesFrom(square))
            if (move != right) {
                // Differing from the solution does not make a move wrong, so it is judged first,
                // on a separate attempt that leaves the session's own untouched.
                TrainingAttempt probe;
                probe.Begin(*session.Puzzle());
                if (probe.Try(move) == TrainingAttempt::Verdict::Wrong) return move;
            }
    ADD_FAILURE() << "no wrong move";
    return Move::Empty;
}

class TrainingSessionTest : public ::testing::Test {
protected:
    // The order of the fields matters: each is built from those above it.
    TempFolder folder;
    TrainingStore store{folder.path() / "training.json"};
    TrainingLibrary library = RatedLibrary(40, 900, 40);
    TrainingCoach coach{library, store};
    TrainingSession session{coach, 1};
};

TEST_F(TrainingSessionTest, AFirstAttemptMovesTheRatingAndARetryDoesNot) {
    const struct {
        bool solve;
        bool up;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(session.StartRated());
        const double before = coach.Progress().rating.rating;
        const TrainingSession::Outcome first =
            c.solve ? Solve(session) : session.Play(AWrongMove(session));
        ASSERT_TRUE(first.ratingChange);
        const double after = coach.Progress().rating.rating;
        EXPECT_EQ(after > before, c.up);
        EXPECT_EQ(*first.ratingChange > 0, c.up);
        EXPECT_LT(coach.Progress().rating.deviation, 350);
        EXPECT_EQ(coach.Progress().history.back(), coach.Rating());
        EXPECT_EQ(coach.Progress().results.at(session.Puzzle()->id), c.solve);
        // Retried: solved or failed again, nothing moves.
        ASSERT_TRUE(session.Retry());
        EXPECT_FALSE(session.Play(AWrongMove(session)).ratingChange);
        ASSERT_TRUE(session.Retry());
        EXPECT_FALSE(Solve(session).ratingChange);
        EXPECT_DOUBLE_EQ(coach.Progress().rating.rating, after);
        EXPECT_EQ(session.LastChange(), first.ratingChange);
    }
    // Six attempts were played, three for each case, but just the first of each three adds a point
    // to the history.
    EXPECT_EQ(coach.Progress().history.size(), 2u);
}

TEST_F(TrainingSessionTest, AHintFailsThePuzzle) {
    ASSERT_TRUE(session.StartRated());
    const double before = coach.Progress().rating.rating;
    ASSERT_TRUE(session.Hint());
    // The rating falls at the hint itself, before a move is played; solving on in the same attempt
    // changes nothing more.
    EXPECT_LT(coach.Progress().rating.rating, before);
    EXPECT_FALSE(Solve(session).ratingChange);
    EXPECT_FALSE(coach.Progress().results.at(session.Puzzle()->id));
}

TEST_F(TrainingSessionTest, TheStreakEndsOnTheFirstWrongMoveAndKeepsTheBest) {
    ASSERT_TRUE(session.StartStreak());
    const double rating = coach.Progress().rating.rating;
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Solve(session).verdict, TrainingAttempt::Verdict::Solved);
        EXPECT_EQ(session.StreakLength(), n + 1);
        ASSERT_TRUE(session.Next());
    }
    EXPECT_FALSE(session.Hint());  // no hints in a streak
    const TrainingSession::Outcome end = session.Play(AWrongMove(session));
    EXPECT_TRUE(end.streakOver);
    EXPECT_TRUE(end.newBest);
    EXPECT_TRUE(session.StreakOver());
    EXPECT_FALSE(session.Next());
    EXPECT_FALSE(session.Retry());
    EXPECT_EQ(coach.Progress().bestStreak, 3);
    // A streak leaves both the rating and the per-puzzle results alone, even when it ends on a
    // failure.
    EXPECT_DOUBLE_EQ(coach.Progress().rating.rating, rating);
    EXPECT_TRUE(coach.Progress().results.empty());
    // A shorter run keeps the best.
    ASSERT_TRUE(session.StartStreak());
    // This run ends at length 0, below the best of 3.
    EXPECT_FALSE(session.Play(AWrongMove(session)).newBest);
    EXPECT_EQ(coach.Progress().bestStreak, 3);
}

TEST_F(TrainingSessionTest, TheDaysPuzzleIsMarkedSolvedEvenAfterAFailedTry) {
    const std::string day = "2027-01-04";
    ASSERT_TRUE(session.StartDaily(day));
    session.Play(AWrongMove(session));
    EXPECT_FALSE(coach.DailySolved(day));
    session.Retry();
    EXPECT_EQ(Solve(session).verdict, TrainingAttempt::Verdict::Solved);
    EXPECT_TRUE(coach.DailySolved(day));
    EXPECT_FALSE(coach.DailySolved("2027-01-05"));
}

}  // namespace
