// The puzzle map, the play window and solving a level, by taps.
#include <cmath>

#include "PuzzleFixture.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "puzzles/Flag.h"
#include "puzzles/PlayWindow.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleMode.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

// The level in "open" is the highest one expected to be open, and so also the one that carries the
// flag.
struct MapCase {
    const char* name;
    int stored;  // "ReachedLevel", 0 for absent
    int open;
};

class MapProgressTest : public PuzzleTest, public ::testing::WithParamInterface<MapCase> {};

// The entry and the view have different parents, so their centres are compared in world
// coordinates, where a larger y is higher up.
float CentreY(const Node& node) {
    const Rect r = node.localRect();
    return node.localToWorld().apply(r.center()).y;
}

}  // namespace

// Level entries open up to "ReachedLevel"; the flag stands on the highest, which is drawn over
// its neighbours and brought to the middle of the view as far as the map reaches.
TEST_P(MapProgressTest, OpensTheReachedLevelsAndMarksTheHighest) {
    const MapCase c = GetParam();
    if (c.stored > 0) PreferenceStore::instance().setInt("ReachedLevel", c.stored);
    OpenMap();
    PuzzleMode& map = *PuzzleMode::Instance();
    for (int level = 1; level <= 60; ++level) {
        // Levels are numbered from 1 and the array from 0.
        const PuzzleMode::Level& entry = map.level[level - 1];
        const bool open = level <= c.open;
        EXPECT_EQ(entry.lvlButton->interactable, open) << "level " << level;
        EXPECT_EQ(entry.lvlTxt->node().activeSelf(), open) << "level " << level;
        EXPECT_EQ(entry.lvlImg->sprite.texture,
                  open ? map.opnedLevel.texture : map.lockedLevel.texture)
            << "level " << level;
        // The highest open level hides its stars; no stars are ever filled.
        EXPECT_EQ(entry.starContainer->activeSelf(), open && level != c.open) << level;
        for (const Image* star : entry.Star)
            EXPECT_NE(star->sprite.texture, map.starFilled.texture);
    }
    Node& top = Entry(c.open);
    // The last child is drawn last, which puts this entry over its neighbours.
    EXPECT_EQ(top.siblingIndex(), top.parent()->childCount() - 1);
    ASSERT_NE(map.flag, nullptr);
    EXPECT_EQ(map.flag->node().parent(), &top);
    EXPECT_EQ(PuzzleGame::puzzleModeReachedLevel(), c.open);

    const Node& view = Find("Canvas/Puzzle/Map");
    if (c.open == 1) {
        // Level 1 sits low on the map: the view stops at the map's bottom end.
        EXPECT_FLOAT_EQ(map.Mp->verticalNormalizedPosition(), 0);
        EXPECT_LT(CentreY(top), CentreY(view));
    } else {
        EXPECT_NEAR(CentreY(top), CentreY(view), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, MapProgressTest,
                         ::testing::Values(MapCase{"FirstUse", 0, 1}, MapCase{"MidWay", 30, 30},
                                           MapCase{"Refused", -4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleTest, TheFlagBobsAboutWhereItWasPlaced) {
    OpenMap();
    Node& flag = PuzzleMode::Instance()->flag->node();
    const float placed = flag.anchoredPosition.y;
    // Both extremes start at the resting place, so the range measured includes it. A flag that
    // swung only a little but had drifted 20 units away would still break the upper limit.
    float low = placed, high = placed;
    for (int i = 0; i < 120; ++i) {
        Frame();
        low = std::min(low, flag.anchoredPosition.y);
        high = std::max(high, flag.anchoredPosition.y);
    }
    EXPECT_GT(high - low, 4.0f);
    EXPECT_LT(high - low, 12.0f);
}

TEST_F(PuzzleTest, LockedLevelsDoNotOpenThePlayWindow) {
    OpenMap();
    // Nothing is stored yet, so only level 1 is open. Its tap afterwards proves that entries
    // answer at all, which gives the silence of level 2 its meaning.
    TapNode(Entry(2));
    Run(1.0f);
    EXPECT_FALSE(Shown("Canvas/Panels/PlayWindow"));
    TapNode(Entry(1));
    Run(1.0f);
    EXPECT_TRUE(Shown("Canvas/Panels/PlayWindow"));
    EXPECT_EQ(TextAt("Canvas/Panels/PlayWindow/Obj/Header/Title"), "Level : 1");
    EXPECT_EQ(TextAt("Canvas/Panels/PlayWindow/Obj/Kind"), "White to move: mate in 1");
    TapPath("Canvas/Panels/PlayWindow/Obj/PuzzleCloseBtn");
    Run(1.0f);
    EXPECT_FALSE(Shown("Canvas/Panels/PlayWindow"));
    EXPECT_TRUE(Shown("Canvas/Puzzle")) << "closing starts no game";
    EXPECT_FALSE(GameData::Instance().IsChallenge);

    // The window is opened a second time so that the back key is tried from the same state as the
    // close button.
    TapNode(Entry(1));
    Run(1.0f);
    PanelUIMng::Instance()->ClickBackKey();
    Run(1.0f);
    EXPECT_FALSE(Shown("Canvas/Panels/PlayWindow")) << "the back key closes it too";
    EXPECT_TRUE(Shown("Canvas/Puzzle"));
    EXPECT_FALSE(GameData::Instance().IsChallenge);
}

TEST_F(PuzzleTest, SolvingTheHighestLevelOpensTheNextOnceOnly) {
    OpenMap();
    PlayLevel(1);
    ASSERT_FALSE(Shown("Canvas/Puzzle")) << "the board screen shows the puzzle";
    ASSERT_TRUE(GameData::Instance().IsChallenge);
    // The identifier of a map level is its number less one, which is also the name of its file;
    // the texts for the player go on counting from 1.
    EXPECT_EQ(GameData::Instance().ChallengeID, 0);
    EXPECT_EQ(TextAt("Canvas/GamePage/Header/PvETransform/ComLevel"), "Puzzle 1 · Mate in 1");
    Move(KeyMove(1));
    RunUntilEnd();
    EXPECT_EQ(Title(), "Challenge Completed !");
    EXPECT_EQ(Info(), "You solved for Challenge: Lvl.1 One Move");
    EXPECT_EQ(Footer(), "Next");
    EXPECT_TRUE(PlayerData::Instance().ChallengeData.Solved(0));

    // The label is a child of the button, so the tap goes to the label's parent.
    TapNode(*winPanel().footerBtnTxt->node().parent());
    Run(1.5f);
    EXPECT_EQ(PreferenceStore::instance().getInt("ReachedLevel", -1), 2);
    EXPECT_TRUE(Shown("Canvas/Panels/PlayWindow")) << "level 2's window, on the board";
    EXPECT_EQ(PanelUIMng::Instance()->Find<PlayWindow>()->levelNumb, 2);
    PanelUIMng::Instance()->ClickBackKey();
    Run(1.5f);
    EXPECT_TRUE(Shown("Canvas/Puzzle")) << "closed: the map";
    // Index 1 is level 2, which the win has just opened.
    EXPECT_TRUE(PuzzleMode::Instance()->level[1].lvlButton->interactable);
    EXPECT_EQ(PuzzleMode::Instance()->flag->node().parent(), &Entry(2));

    // Level 1 is now below the highest. Solving it again must leave the progress at 2 and not add
    // one to it, and Next offers level 2 as before.
    PlayLevel(1);
    Move(KeyMove(1));
    RunUntilEnd();
    EXPECT_EQ(Title(), "Challenge Completed !");
    TapNode(*winPanel().footerBtnTxt->node().parent());
    Run(1.5f);
    EXPECT_EQ(PreferenceStore::instance().getInt("ReachedLevel", -1), 2) << "level 1 again";
    EXPECT_EQ(PanelUIMng::Instance()->Find<PlayWindow>()->levelNumb, 2);
    PanelUIMng::Instance()->ClickBackKey();
    Run(1.5f);
    // Index 2 is level 3, which would be open if the second win had counted.
    EXPECT_FALSE(PuzzleMode::Instance()->level[2].lvlButton->interactable);
    EXPECT_EQ(PuzzleMode::Instance()->flag->node().parent(), &Entry(2));
}

// The board and the end panel name a map level by its number and its length.
TEST_F(PuzzleTest, MapLevelsAreNamedByNumberAndLength) {
    PreferenceStore::instance().setInt("ReachedLevel", 60);
    // Levels 20 and 21 stand on either side of the change from one move to two, and 60 is the last
    // on the map.
    const std::pair<int, const char*> cases[] = {{20, "Puzzle 20 · Mate in 1"},
                                                 {21, "Puzzle 21 · Mate in 2"},
                                                 {60, "Puzzle 60 · Mate in 3"}};
    for (const auto& [level, text] : cases) {
        // The previous round left the board showing, so each round goes back to the map first.
        OpenMap();
        PlayLevel(level);
        EXPECT_EQ(GameData::Instance().ChallengeID, level - 1);
        EXPECT_EQ(PuzzleGame::puzzleModeLevel(), level);
        EXPECT_EQ(TextAt("Canvas/GamePage/Header/PvETransform/ComLevel"), text);
    }
}

// No text means that the file is removed; a text takes the place of its contents.
struct BadLevel {
    const char* name;
    std::optional<std::string> text;
};

class BadLevelTest : public PuzzleTest, public ::testing::WithParamInterface<BadLevel> {};

// The player is told; no game starts and nothing stored changes.
TEST_P(BadLevelTest, AlertsAndStartsNothing) {
    // File 0 belongs to level 1, the one level open on first use. The files are swapped before the
    // map opens because the screens are built on the changed copy.
    UseLevels({{0, GetParam().text}});
    OpenMap();
    // Both are noted after the map is open, so only the attempt to play can make them differ.
    const std::string fen = Fen();
    const std::string stored = Stored();
    PlayLevel(1);
    EXPECT_TRUE(Shown("Canvas/Panels/AlertPanel"));
    EXPECT_EQ(TextAt("Canvas/Panels/AlertPanel/Content/Desc"),
              "This puzzle cannot be opened. Please choose another one.");
    EXPECT_FALSE(GameData::Instance().IsChallenge);
    EXPECT_EQ(Fen(), fen);
    EXPECT_EQ(Stored(), stored);
    EXPECT_TRUE(Shown("Canvas/Puzzle")) << "the map stays";
}

// The corrupt text stops after three of eight ranks. The other two read as whole positions but are
// no puzzle for White: in one Black is to move, and in the last the king on h1 is not in check,
// yet the queen on f2 covers g1, g2 and h2, which is stalemate.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLevelTest,
    ::testing::Values(BadLevel{"Missing", std::nullopt}, BadLevel{"Corrupt", "4Q1rk/q6p/P3pN2 w"},
                      BadLevel{"BlackToMove", "4Q1rk/q6p/P3pN2/3pPp2/2pB4/2P5/7P/R4B1K b - - 0 1"},
                      BadLevel{"WhiteHasNoMove", "k7/8/8/8/8/8/5q2/7K w - - 0 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's picture comes first, then the panel; a button's press comes before the closing.
TEST_F(PuzzleTest, PlayWindowOpensAndClosesInItsOwnTime) {
    OpenMap();
    TapNode(Entry(1));
    PlayWindow& window = *PanelUIMng::Instance()->Find<PlayWindow>();
    const Node& panel = window.Content()->node();
    // The panel's place before it slides in. It must differ from 0, or the later checks for 0
    // would pass without any movement.
    const float hiddenY = panel.localPosition().y;
    ASSERT_NE(hiddenY, 0);
    // Times add up from the tap: at 0.35 s only the picture shows, at 0.6 s the panel is in place
    // but half faded, and at 0.9 s it is opaque.
    Run(0.35f);
    EXPECT_GT(window.Backdrop()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(window.Content()->alpha, 0) << "the panel waits for the picture";
    Run(0.25f);
    EXPECT_FLOAT_EQ(panel.localPosition().y, 0) << "in place 0.15 s after it starts";
    EXPECT_LT(window.Content()->alpha, 1) << "still fading in";
    Run(0.3f);
    EXPECT_FLOAT_EQ(window.Content()->alpha, 1);

    TapPath("Canvas/Panels/PlayWindow/Obj/PuzzleCloseBtn");
    Run(0.1f);
    EXPECT_NEAR(window.Button(0)->localScale.x, 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(panel.localPosition().y, 0) << "the press comes first";
    // The closing takes 0.2 s of press and 0.15 s of slide, 0.35 s in all. This check falls at 0.3
    // s, just inside it, and the next at 0.45 s, just after.
    Run(0.2f);
    EXPECT_TRUE(window.node().activeSelf()) << "0.2 s of press, then 0.15 s of slide";
    Run(0.15f);
    EXPECT_FALSE(window.node().activeSelf()) << "gone when the slide back ends";
    // The panel ends where it began, so the next opening can slide in from the same place.
    EXPECT_FLOAT_EQ(panel.localPosition().y, hiddenY);
}
