// The challenge list: which items are open, their badges, and a puzzle started from it.
#include "PuzzleFixture.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceLoader.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzles/ChallengePanel.h"
#include "puzzles/PuzzleGame.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

// The trailing slash lets an item name follow directly, as in kList + "OneMove2".
const std::string kList = "Canvas/Puzzle/ChallengePanel/Content/";

// Solved items are given by identifier: 100 + i is one-move item i and 200 + i is two-move item i.
// The two counts say how many items from the front are unlocked, so item i has its lock when i is
// at or above the count.
struct ListCase {
    const char* name;
    std::vector<int> solved;
    int oneMoveOpen;  // items 0.. open
    int twoMoveOpen;
};

class ChallengeListTest : public PuzzleTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // The list's button sits in the map's header, so the map has to be open first. Solved items
    // are marked before this call, and the half second lets the panel come up before its nodes are
    // looked at.
    void OpenList() {
        OpenMap();
        TapPath("Canvas/Puzzle/PuzzleHeader/ChallengeBtn");
        Run(0.5f);
    }
};

// The upper end is left out: Range(100, 109) gives the nine identifiers 100 to 108.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id < to; ++id) ids.push_back(id);
    return ids;
}

}  // namespace

TEST_P(ChallengeListTest, LocksAndBadgesFollowTheSolvedItems) {
    const ListCase c = GetParam();
    for (const int id : c.solved) PlayerData::Instance().ChallengeData[id] = true;
    OpenList();
    ASSERT_TRUE(Shown("Canvas/Puzzle/ChallengePanel"));
    for (int i = 0; i < 10; ++i) {
        const std::string one = kList + "OneMove" + std::to_string(i);
        const std::string two = kList + "TwoMove" + std::to_string(i);
        EXPECT_EQ(Shown(one + "/Lock"), i >= c.oneMoveOpen) << one;
        EXPECT_EQ(Shown(two + "/Lock"), i >= c.twoMoveOpen) << two;
        const bool solved = std::count(c.solved.begin(), c.solved.end(), 100 + i) > 0;
        EXPECT_EQ(Shown(one + "/Badge"), solved) << one;
        // The node's own flag is read here because the Frame above it is hidden for each item that
        // is not selected.
        EXPECT_EQ(Find(one + "/Frame/Solved").activeSelf(), solved) << one;
        EXPECT_EQ(Find(one + "/Frame/Open").activeSelf(), !solved) << one;
    }
    // The first item is selected: its frame and the selected look of its badge.
    EXPECT_TRUE(Shown(kList + "OneMove0/Frame"));
    EXPECT_FALSE(Shown(kList + "OneMove1/Frame"));
    const ChallengePanel& panel = *PanelUIMng::Instance()->Find<ChallengePanel>();
    EXPECT_EQ(panel.Challenge1MoveBtn[0].badge->sprite.texture, panel.badgeSelected.texture);
    EXPECT_EQ(panel.Challenge1MoveBtn[1].badge->sprite.texture, panel.badgeNormal.texture);
}

// Nine solved one-move items open the other five but no two-move item; the tenth opens the first
// of those. In the last case 109 is unsolved, yet solving 200 to 202 opens two-move items 0 to 3,
// one past the last solved.
INSTANTIATE_TEST_SUITE_P(Progress, ChallengeListTest,
                         ::testing::Values(ListCase{"NothingSolved", {}, 5, 0},
                                           ListCase{"NineOneMoveSolved", Range(100, 109), 10, 0},
                                           ListCase{"TenOneMoveSolved", Range(100, 110), 10, 1},
                                           ListCase{"ThreeTwoMoveSolved",
                                                    [] {
                                                        auto ids = Range(100, 109);
                                                        for (int id : Range(200, 203))
                                                            ids.push_back(id);
                                                        return ids;
                                                    }(),
                                                    10, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeListTest, LockedItemsCannotBeSelected) {
    OpenList();
    TapPath(kList + "OneMove7");
    TapPath(kList + "TwoMove0");
    EXPECT_EQ(PanelUIMng::Instance()->Find<ChallengePanel>()->selectIndex, 100);
    // With nothing solved, items 0 to 4 are open. Selecting item 3 shows that taps do reach the
    // list, so the two before it were turned down by the locks.
    TapPath(kList + "OneMove3");
    EXPECT_EQ(PanelUIMng::Instance()->Find<ChallengePanel>()->selectIndex, 103);
    EXPECT_TRUE(Shown(kList + "OneMove3/Frame"));
    EXPECT_FALSE(Shown(kList + "OneMove0/Frame"));
}

// An item plays its own file under its own identifier; solving it records that identifier and
// leaves the map's progress alone, and Retry replays the same file.
TEST_F(ChallengeListTest, StartPlaysTheItemsOwnFile) {
    // Both the stored and the running progress start at 5, a value that solving this item would
    // disturb if it were taken for a map level.
    PreferenceStore::instance().setInt("ReachedLevel", 5);
    PuzzleGame::puzzleModeLevel() = 5;
    OpenList();
    TapPath(kList + "OneMove2");
    TapPath(kList + "ChallengeStartBtn");
    Run(1.0f);
    const std::string level = *ResourceLoader().loadText("PuzzleLevels/102");
    ASSERT_EQ(Fen(), level);
    EXPECT_FALSE(Shown("Canvas/Puzzle/ChallengePanel"));
    EXPECT_EQ(GameData::Instance().ChallengeID, 102);
    EXPECT_EQ(GameData::Instance().ChallengeMovecount, 102);
    // The title counts from one within its group: 102 is the third one-move item.
    EXPECT_EQ(TextAt("Canvas/GamePage/Header/PvETransform/ComLevel"), "Puzzle 3 · Mate in 1");

    Move(KeyMove(1));
    RunUntilEnd();
    EXPECT_EQ(Info(), "You solved for Challenge: Lvl.3 One Move");
    EXPECT_TRUE(PlayerData::Instance().ChallengeData.Solved(102));
    TapPath("Canvas/Panels/WinPanel/GameOverWindow/Obj/RetryBtn");
    Run(1.0f);
    EXPECT_EQ(Fen(), level);
    EXPECT_EQ(GameData::Instance().ChallengeID, 102);

    // Retry has put the puzzle back to its start, so it is solved again to bring up the end panel,
    // whose footer button leads back to the list.
    Move(KeyMove(1));
    RunUntilEnd();
    TapNode(*winPanel().footerBtnTxt->node().parent());
    Run(1.5f);
    // The default of -1 keeps a missing key from passing for a stored 5.
    EXPECT_EQ(PreferenceStore::instance().getInt("ReachedLevel", -1), 5)
        << "the map is not touched";
    EXPECT_EQ(PuzzleGame::puzzleModeLevel(), 5);
    EXPECT_TRUE(Shown("Canvas/Puzzle"));
    EXPECT_TRUE(Shown(kList + "OneMove2/Badge")) << "back on the list, with the new badge";
}
