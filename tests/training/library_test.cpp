/*
 * Covers reading puzzle text into a TrainingLibrary: the fields of a good line, the lines that are
 * dropped, and the library the game loads by itself. Parse works line by line, so a bad line costs
 * only itself. The last test hands each loaded puzzle to TrainingAttempt, which checks the moves
 * against the position.
 */
#include <gtest/gtest.h>

#include "TrainingFixture.h"
#include "training/TrainingAttempt.h"
#include "training/TrainingLibrary.h"

namespace {

TEST(TrainingLibraryTest, ReadsEveryFieldOfALine) {
    const TrainingLibrary library = FixtureLibrary();
    ASSERT_EQ(library.Puzzles().size(), 4u);
    const TrainingPuzzle& p = library.Puzzles()[2];
    EXPECT_EQ(p.id, "t3");
    EXPECT_EQ(p.fen, "3k4/3n2p1/3p3p/2p2p1P/1pPp1P2/6b1/qPKNr3/2B5 w - - 2 29");
    EXPECT_EQ(p.moves.size(), 6u);
    EXPECT_EQ(p.moves.front(), "c2d3");
    // The opponent plays the moves at even indices, so six moves leave three for the solver.
    EXPECT_EQ(p.SolverMoves(), 3);
    EXPECT_EQ(p.rating, 1800);
    EXPECT_TRUE(p.Has(TrainingTheme::MateIn3));
    EXPECT_TRUE(p.Has(TrainingTheme::Long));
    EXPECT_FALSE(p.Has(TrainingTheme::Short));
    // t1, t2 and t3 carry mate; t1, t2 and t4 carry short.
    EXPECT_EQ(library.ThemeCounts()[static_cast<int>(TrainingTheme::Mate)], 3);
    EXPECT_EQ(library.ThemeCounts()[static_cast<int>(TrainingTheme::Short)], 3);
    EXPECT_EQ(library.Find("t4"), 3);
    EXPECT_FALSE(library.Find("t9"));
}

TEST(TrainingLibraryTest, SkipsLinesThatAreNoPuzzleAndIgnoresUnknownThemes) {
    // Holds the position with a tab on both sides, so each line below puts its id in front and its
    // remaining fields behind.
    const std::string good = "\t7k/2p3pp/8/8/8/8/5PPP/RR4K1 b - - 0 1\t";
    const TrainingLibrary library = TrainingLibrary::Parse(
        "ok1" + good + "c7c6 a1a8\t900\tmateIn1 zugzwang\r\n" +  // unknown theme, CRLF
        "bad1" + good + "c7c6 a1a8\t900\n" +                     // four fields
        "bad2" + good + "c7c6\t900\tmate\n" +                    // no solver move
        "bad3" + good + "c7c6 a1a8 h7h6\t900\tmate\n" +          // ends on the opponent
        "bad4" + good + "c7c6 a1x8\t900\tmate\n" +               // no move
        "bad5" + good + "c7c6 a1a8\t9x0\tmate\n" +               // no rating
        "\n# a comment\n");
    ASSERT_EQ(library.Puzzles().size(), 1u);
    EXPECT_EQ(library.Puzzles()[0].id, "ok1");
    EXPECT_EQ(library.Puzzles()[0].themes, TrainingThemes::Bit(TrainingTheme::MateIn1));
}

// The file the game ships: every line a puzzle whose moves fit its position.
TEST(TrainingLibraryTest, TheShippedLibraryLoadsAndEveryPuzzleFitsTheRules) {
    const TrainingLibrary library = TrainingLibrary::Load();
    // An empty library would let the loop below pass without checking anything.
    ASSERT_FALSE(library.Puzzles().empty());
    TrainingAttempt attempt;
    for (const TrainingPuzzle& puzzle : library.Puzzles())
        EXPECT_TRUE(attempt.Begin(puzzle)) << puzzle.id;
}

}  // namespace
