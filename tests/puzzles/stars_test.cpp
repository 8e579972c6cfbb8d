// Stars of the map's levels: how a solve earns them, how they are kept and how the map shows them.
#include "PuzzleFixture.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzleMode.h"
#include "puzzles/PuzzleStars.h"

using platform::PreferenceStore;

namespace {

// Counts the stars of a level, numbered from 1, whose texture is the filled one.
int FilledOnMap(int level) {
    const PuzzleMode& map = *PuzzleMode::Instance();
    int filled = 0;
    for (const platform::Image* star : map.level[level - 1].Star)
        filled += star->sprite.texture == map.starFilled.texture ? 1 : 0;
    return filled;
}

}  // namespace

TEST(PuzzleStarsRule, FirstCleanTryEarnsThreeEachHelpCostsOne) {
    struct Case {
        bool hint;
        int tries;
        int stars;
    };
    // A hint costs one star and needing more than one try costs one, however many there were: 2
    // and 5 tries both give 2. With both, 3 - 1 - 1 leaves 1.
    const Case cases[] = {{false, 1, 3}, {true, 1, 2}, {false, 2, 2}, {false, 5, 2}, {true, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PuzzleStars::ForSolve(c.hint, c.tries), c.stars)
            << "hint " << c.hint << ", tries " << c.tries;
}

TEST(PuzzleStarsStore, KeepsTheBestAndLeavesOtherLevelsAlone) {
    // Switched to memory before the store is used, so the test writes no preferences to disk.
    PreferenceStore::useMemoryOnly();
    PreferenceStore& store = PreferenceStore::instance();
    store.setString(PuzzleStars::Key, "");
    PuzzleStars::Record(3, 1);
    // The text holds one digit per level, in order. Recording level 3 in an empty text fills
    // levels 1 and 2 with 0.
    EXPECT_EQ(store.getString(PuzzleStars::Key), "001");
    PuzzleStars::Record(3, 3);
    PuzzleStars::Record(3, 2);
    EXPECT_EQ(PuzzleStars::Of(3), 3) << "a worse solve later leaves the count";
    EXPECT_EQ(PuzzleStars::Of(1), 0);
    EXPECT_EQ(PuzzleStars::Of(60), 0);

    // A damaged entry shows no stars and is mended only by a solve of its own level.
    store.setString(PuzzleStars::Key, "3x9");
    // Neither 'x' nor '9' is a count from 0 to 3, so levels 2 and 3 both read as 0.
    EXPECT_EQ(PuzzleStars::Of(2), 0);
    EXPECT_EQ(PuzzleStars::Of(3), 0);
    // Level 1 already has 3, so the weaker solve writes nothing and the damaged digits stay as
    // they are.
    PuzzleStars::Record(1, 2);
    EXPECT_EQ(store.getString(PuzzleStars::Key), "3x9");
    PuzzleStars::Record(2, 1);
    EXPECT_EQ(store.getString(PuzzleStars::Key), "319");
    // There is no level 0, and a result of 0 stars is not recorded, so the text does not even grow
    // to a fourth digit.
    PuzzleStars::Record(0, 3);
    PuzzleStars::Record(4, 0);
    EXPECT_EQ(store.getString(PuzzleStars::Key), "319");
}

TEST_F(PuzzleTest, AFirstCleanSolveFillsThreeStarsOnTheMap) {
    OpenMap();
    EXPECT_EQ(FilledOnMap(1), 0);
    PlayLevel(1);
    Move(KeyMove(1));
    RunUntilEnd();
    EXPECT_EQ(PuzzleStars::Of(1), 3);
    TapNode(*winPanel().footerBtnTxt->node().parent());
    Run(1.5f);
    OpenMap();
    // Level 2 is now the highest, so level 1 no longer hides its stars.
    EXPECT_TRUE(PuzzleMode::Instance()->level[0].starContainer->activeSelf());
    EXPECT_EQ(FilledOnMap(1), 3);
    EXPECT_EQ(FilledOnMap(2), 0);
}
