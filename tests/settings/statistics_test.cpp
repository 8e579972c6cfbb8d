/*
 * Writes counts straight into the shared PlayerData and GameData, then compares them with the
 * texts the statistics screen shows under its node names. A test sets up those records first and
 * then opens the window or calls InitStatistics, since changed counts are checked only after such
 * a redraw. Levels 1 to 5 sit at array indexes 0 to 4, which is also the number at the end of the
 * node names. Later tests tap and scroll the controls to check resetting, folding and the Back
 * key.
 */
#include <string>

#include "ScreensFixture.h"
#include "platform/scene/Node.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "screens/Setting_StatisticPanel.h"
#include "screens/StatisticsWindow.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

class StatisticsTest : public ScreensTest {
protected:
    Setting_StatisticPanel& panel() {
        return *PanelUIMng::Instance()->Find<Setting_StatisticPanel>();
    }
    void Open() {
        PanelUIMng::Instance()->Find<StatisticsWindow>()->Open();
        Run(1);
    }
    std::string Shown(const std::string& name) {
        Node* node = Find(name);
        return node ? node->getComponent<Text>()->text() : "<none>";
    }
    // Level 2: three games, one won, one drawn.
    void PlayedAtLevelTwo(int stored) {
        // Losses are not stored: with 3 games, 1 win and 1 draw the panel derives 3 - 1 - 1 = 1. A
        // second call overwrites the same slots.
        PlayerData& p = PlayerData::Instance();
        p.P1LvTotalGame[1] = stored;
        p.P1LvGameWon[1] = 1;
        p.P1LvGameDrawn[1] = 1;
    }
    // Leaves the stored totals alone, so the caller has to include the running game in them
    // itself.
    void GameRunning(bool onePlayer, int level) {
        GameData& data = GameData::Instance();
        data.GameState = GameState::Playing;
        data.IsOnePlayer = onePlayer;
        data.SetDifficulty(level);
    }
    float Top(Node* section) { return section->anchoredPosition.y; }
};

// Halves go up: 1/8 is 12.5% and shows 13%, where rounding halves to even would give 12%. A count
// of 0 or a total of 0 shows a bare 0, so 2 of 0 needs no division.
TEST(RatioText, ACountAndItsShareRoundedHalvesAwayFromZero) {
    struct Case {
        int count, total;
        const char* text;
    };
    const Case cases[] = {{1, 3, "1 (33%)"}, {2, 3, "2 (67%)"}, {1, 4, "1 (25%)"},
                          {1, 8, "1 (13%)"}, {3, 8, "3 (38%)"}, {5, 5, "5 (100%)"},
                          {0, 5, "0"},       {2, 0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Setting_StatisticPanel::RatioText(c.count, c.total), c.text)
            << c.count << "/" << c.total;
}

TEST_F(StatisticsTest, AFreshRecordShowsZeroEverywhere) {
    Open();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Shown("P1TotalData" + std::to_string(k)), "0");
    for (int i = 0; i < Setting_StatisticPanel::Levels; ++i) {
        const std::string n = std::to_string(i);
        for (const char* field :
             {"P1LvTotalGame", "P1LvWin", "P1LvDrawn", "P1LvLost", "P1LvWinStreak"})
            EXPECT_EQ(Shown(field + n), "0") << field << n;
    }
    EXPECT_EQ(Shown("P2TotalGames"), "0");
    EXPECT_EQ(Shown("ChallengeTotalGames"), "0");
    EXPECT_EQ(Shown("ChallengeFinished"), "0 / 20");
}

TEST_F(StatisticsTest, SectionsAreNamedByLevelAndWinsInARowShowAsTheStreak) {
    const char* names[] = {"Easy", "Middle", "Hard", "Advanced", "Expert"};
    GameData& data = GameData::Instance();
    data.IsOnePlayer = true;
    data.SetDifficulty(2);
    data.SetPlayerColor(false);  // the side to move, White, is the mated side
    PlayerData& p = PlayerData::Instance();
    p.P1LvTotalGame[1] = 2;
    for (int win = 0; win < 2; ++win) p.UpdateStatistics(GameEndInfo::Win);
    Open();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown("DifficulText" + std::to_string(i)), names[i]);
    EXPECT_EQ(Shown("DifficulText6"), "Elo 2000");
    EXPECT_EQ(Shown("P1LvWinStreak1"), "2");
    EXPECT_EQ(Shown("P1TotalData4"), "2");
}

// Wins and draws are shown as shares of the stored total, losses as a share of the total without
// the running game. With 4 stored, one win is 1 of 4, or 25%, while the losses are 4 - 1 running -
// 2 = 1, shown over 3 as 33%.
TEST_F(StatisticsTest, LevelFiguresWithAndWithoutTheGameInProgress) {
    PlayedAtLevelTwo(3);
    Open();
    EXPECT_EQ(Shown("P1LvTotalGame1"), "3");
    EXPECT_EQ(Shown("P1LvWin1"), "1 (33%)");
    EXPECT_EQ(Shown("P1LvDrawn1"), "1 (33%)");
    EXPECT_EQ(Shown("P1LvLost1"), "1 (33%)");
    EXPECT_EQ(Shown("P1TotalData0"), "3");
    EXPECT_EQ(Shown("P1TotalData3"), "1 (33%)");

    // The running game was counted when it started; it is left out of what is shown.
    PlayedAtLevelTwo(4);
    GameRunning(true, 2);
    panel().Open();
    for (const std::string& n : {std::string("P1LvTotalGame1"), std::string("P1TotalData0")})
        EXPECT_EQ(Shown(n), "3") << n;
    EXPECT_EQ(Shown("P1LvWin1"), "1 (25%)");
    EXPECT_EQ(Shown("P1LvDrawn1"), "1 (25%)");
    EXPECT_EQ(Shown("P1LvLost1"), "1 (33%)");
    EXPECT_EQ(Shown("P1TotalData1"), "1 (25%)");
    EXPECT_EQ(Shown("P1TotalData3"), "1 (33%)");

    // At another level the running game changes nothing here.
    GameRunning(true, 3);
    // The level row now keeps all 4 games, so its losses become 4 - 2 = 2, or 50%. The overall
    // total still drops the running game, which is why it stays at 3.
    panel().InitStatistics();
    EXPECT_EQ(Shown("P1LvTotalGame1"), "4");
    EXPECT_EQ(Shown("P1LvLost1"), "2 (50%)");
    EXPECT_EQ(Shown("P1TotalData0"), "3");
}

TEST_F(StatisticsTest, ARunningTwoPlayerGameIsLeftOutOfItsCount) {
    PlayerData::Instance().Player2TotalGame = 1;
    GameRunning(false, 2);
    Open();
    EXPECT_EQ(Shown("P2TotalGames"), "0");
    // With nothing stored the subtraction must stop at 0 and not show -1.
    PlayerData::Instance().Player2TotalGame = 0;
    panel().InitStatistics();
    EXPECT_EQ(Shown("P2TotalGames"), "0");
    GameData::Instance().GameState = GameState::GameEnd;
    PlayerData::Instance().Player2TotalGame = 5;
    panel().InitStatistics();
    EXPECT_EQ(Shown("P2TotalGames"), "5");
}

// Cancelling must leave the counts as they were. Confirming clears them, and the relaunch proves
// that the cleared values were stored and not just redrawn.
TEST_F(StatisticsTest, ResetClearsTheCountsForGoodButLeavesTheSolvedPuzzles) {
    PlayedAtLevelTwo(3);
    PlayerData& p = PlayerData::Instance();
    p.Player2TotalGame = 2;
    p.ChallengeTotalGame = 4;
    p.ChallengeData.Add(101, 1);
    p.ChallengeData.Add(202, 1);
    Open();
    EXPECT_EQ(Shown("ChallengeFinished"), "2 / 20");

    Tap("ResetBtn");
    Run(0.5f);
    Tap("CancelBtn");
    Run(0.5f);
    EXPECT_EQ(Shown("P1LvTotalGame1"), "3");

    Tap("ResetBtn");
    Run(0.5f);
    Tap("ConfirmResetBtn");
    Run(0.5f);
    EXPECT_EQ(Shown("P1LvTotalGame1"), "0");
    EXPECT_EQ(Shown("P2TotalGames"), "0");
    EXPECT_EQ(Shown("ChallengeTotalGames"), "0");
    EXPECT_EQ(Shown("ChallengeFinished"), "2 / 20");

    Relaunch();
    Open();
    EXPECT_EQ(Shown("P1LvTotalGame1"), "0");
    EXPECT_EQ(Shown("ChallengeFinished"), "2 / 20");
}

// An open level adds 250 to the content height, so one open section gives 1550 + 250 = 1800.
// Positions fall as sections move down, hence before - 250; the section above must stay put.
TEST_F(StatisticsTest, OpeningALevelMovesTheSectionsBelowBy250AndFoldingReversesIt) {
    Open();
    EXPECT_EQ(panel().CurHeight, 1550);
    EXPECT_EQ(panel().ContentRect->sizeDelta.y, 1550);
    Node* below[] = {panel().LevelItem[2], panel().LevelItem[3], panel().LevelItem[4],
                     panel().TwoPlayerItem, panel().ChallengeItem};
    float before[5];
    for (int k = 0; k < 5; ++k) before[k] = Top(below[k]);
    const float above = Top(panel().LevelItem[0]);

    Tap("LevelItem1");
    EXPECT_TRUE(panel().IsLevelOpen[1]);
    EXPECT_TRUE(IsShown("P1LvWin1"));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Top(below[k]), before[k] - 250) << k;
    EXPECT_EQ(Top(panel().LevelItem[0]), above);
    EXPECT_EQ(panel().ContentRect->sizeDelta.y, 1800);

    Tap("LevelItem1");
    EXPECT_FALSE(panel().IsLevelOpen[1]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Top(below[k]), before[k]) << k;
    EXPECT_EQ(panel().ContentRect->sizeDelta.y, 1550);
}

// With all five levels open the content is 1550 + 5 * 250 = 2800 high. Scrolled to the end, its
// offset is that height less the visible part. Folding a level must shorten the offset by the same
// 250, or blank space would show below the list.
TEST_F(StatisticsTest, FoldingAtTheEndOfTheListKeepsItsLastSectionAtTheBottom) {
    Open();
    for (int i = 0; i < 5; ++i) panel().ClickLevel(i);
    ScrollView& scroll = *panel().node().scrollView();
    scroll.setVerticalNormalizedPosition(0);
    const float view = panel().node().size().y;
    EXPECT_EQ(panel().ContentRect->anchoredPosition.y, 2800 - view);
    panel().ClickLevel(4);
    EXPECT_EQ(panel().ContentRect->anchoredPosition.y, 2550 - view);
}

TEST_F(StatisticsTest, TheBackKeyClosesTheConfirmationFirstThenTheWindow) {
    Open();
    Tap("ResetBtn");
    Run(0.5f);
    app().input().pushKey(Key::Back);
    Run(0.5f);
    EXPECT_FALSE(IsShown("ConfirmPanel"));
    EXPECT_TRUE(IsShown("StatisticsWindow"));
    app().input().pushKey(Key::Back);
    Run(0.5f);
    EXPECT_FALSE(IsShown("StatisticsWindow"));
}

}  // namespace

// Ids 0 to 24 are marked solved too but do not count toward the 20; only 100 and 205 do, giving 2.
// A one-player game at level 4 is running, yet the puzzle flag keeps all 7 games in both totals.
TEST_F(StatisticsTest, APuzzleInPlayLeavesTheLevelFiguresAloneAndSolvedCountsTheListOnly) {
    PlayerData& p = PlayerData::Instance();
    p.P1LvTotalGame[3] = 7;
    for (int id = 0; id < 25; ++id) p.ChallengeData.Add(id, 1);  // the map's levels
    p.ChallengeData.Add(100, 1);
    p.ChallengeData.Add(205, 1);
    GameRunning(true, 4);
    GameData::Instance().IsChallenge = true;
    Open();
    EXPECT_EQ(Shown("P1LvTotalGame3"), "7");
    EXPECT_EQ(Shown("P1TotalData0"), "7");
    EXPECT_EQ(Shown("ChallengeFinished"), "2 / 20");
    GameData::Instance().IsChallenge = false;
}
