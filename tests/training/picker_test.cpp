/*
 * Checks how PuzzlePicker chooses an index into a library: by rating, difficulty and theme for
 * rated play, by rising steps for a streak, and by date for the daily puzzle. The random number is
 * an argument, so the tests feed in fixed values and get repeatable picks. What has been seen
 * comes from the progress results in rated play and from a callback in a streak.
 */
#include <gtest/gtest.h>

#include <set>

#include "TrainingFixture.h"
#include "training/PuzzlePicker.h"

namespace {

using Difficulty = TrainingProgress::Difficulty;

// Ratings 1000, 1050, ..., 1950.
const TrainingLibrary Library = RatedLibrary(20, 1000, 50);

// An absent pick becomes -1, which lies below the ranges tested and so fails the check instead of
// reading through an empty optional.
int RatingOf(std::optional<int> index) {
    return index ? Library.Puzzles()[*index].rating : -1;
}

TEST(PuzzlePickerTest, ChoosesNearTheRatingShiftedByTheDifficulty) {
    TrainingProgress progress;
    progress.rating.rating = 1480;
    // Around 1480 the normal range takes in 1400, 1450, 1500 and 1550; the easier and harder
    // ranges lie 200 points lower and higher.
    const struct {
        Difficulty difficulty;
        int low, high;
    } cases[] = {{Difficulty::Easier, 1200, 1350},
                 {Difficulty::Normal, 1400, 1550},
                 {Difficulty::Harder, 1600, 1750}};
    for (const auto& c : cases) {
        progress.difficulty = c.difficulty;
        for (uint64_t random = 0; random < 8; ++random) {
            const int rating = RatingOf(PuzzlePicker::Rated(Library, progress, "", random));
            EXPECT_GE(rating, c.low) << static_cast<int>(c.difficulty);
            EXPECT_LE(rating, c.high) << static_cast<int>(c.difficulty);
        }
    }
}

TEST(PuzzlePickerTest, NeverASeenPuzzleWhileUnseenOnesRemain) {
    TrainingProgress progress;
    progress.rating.rating = 1500;
    std::set<std::string> chosen;
    // Twenty rounds use up the twenty puzzles, so the late picks must move away from 1500 rather
    // than repeat.
    for (int round = 0; round < 20; ++round) {
        const std::optional<int> pick = PuzzlePicker::Rated(Library, progress, "", round * 7919);
        ASSERT_TRUE(pick);
        const std::string& id = Library.Puzzles()[*pick].id;
        EXPECT_TRUE(chosen.insert(id).second) << id << " came twice";
        // Solved and failed results alternate, since either one makes a puzzle seen.
        progress.results[id] = round % 2 == 0;
    }
    // All seen: a seen one again, but not the one just played when another exists.
    const std::optional<int> again = PuzzlePicker::Rated(Library, progress, "p10", 0);
    ASSERT_TRUE(again);
    // p10 is rated 1000 + 10 * 50 = 1500, exactly the player's rating, so closeness alone would
    // favour it.
    EXPECT_NE(Library.Puzzles()[*again].id, "p10");
}

TEST(PuzzlePickerTest, AThemeLimitsTheChoiceAndAnEmptyLibraryGivesNothing) {
    TrainingProgress progress;
    progress.theme = "pin";  // the odd puzzles: 1050, 1150, ...
    for (uint64_t random = 0; random < 8; ++random) {
        const std::optional<int> pick = PuzzlePicker::Rated(Library, progress, "", random);
        ASSERT_TRUE(pick);
        EXPECT_TRUE(Library.Puzzles()[*pick].Has(TrainingTheme::Pin));
    }
    EXPECT_FALSE(PuzzlePicker::Rated(TrainingLibrary{}, progress, "", 0));
    EXPECT_FALSE(PuzzlePicker::Daily(TrainingLibrary{}, "2027-01-04"));
}

TEST(PuzzlePickerTest, TheStreakRisesInDifficulty) {
    const TrainingLibrary wide = RatedLibrary(60, 600, 40);
    std::set<int> used;
    int previous = 0;
    for (int n = 0; n < 12; ++n) {
        const std::optional<int> pick = PuzzlePicker::Streak(
            wide, n, [&](int i) { return used.contains(i); }, n);
        ASSERT_TRUE(pick);
        EXPECT_TRUE(used.insert(*pick).second);
        const int rating = wide.Puzzles()[*pick].rating;
        EXPECT_NEAR(rating, PuzzlePicker::StreakStart + n * PuzzlePicker::StreakStep, 100);
        // A pick may fall a little below the last: after 1200, 1150 passes and 1100 does not.
        if (n >= 4) {
            EXPECT_GT(rating, previous - 100);
        }
        previous = rating;
    }
}

TEST(PuzzlePickerTest, TheSameDateGivesTheSamePuzzleOfTheDay) {
    const TrainingLibrary wide = RatedLibrary(60, 1000, 20);
    const std::optional<int> first = PuzzlePicker::Daily(wide, "2027-01-04");
    ASSERT_TRUE(first);
    EXPECT_EQ(PuzzlePicker::Daily(wide, "2027-01-04"), first);
    const int rating = wide.Puzzles()[*first].rating;
    EXPECT_GE(rating, PuzzlePicker::DailyLow);
    EXPECT_LE(rating, PuzzlePicker::DailyHigh);
    // A week of days does not show one puzzle all the time.
    std::set<int> week;
    for (int day = 4; day <= 10; ++day)
        week.insert(*PuzzlePicker::Daily(
            wide, "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day)));
    // Days may share a puzzle, but the seven dates must give at least four different ones.
    EXPECT_GT(week.size(), 3u);
}

}  // namespace
