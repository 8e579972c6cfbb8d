// The puzzle map on the home screen's Puzzle page: a level played from it behind the loading
// overlay, and the way back after it is solved.
#include "../screens/HomeFixture.h"
#include "LevelCheck.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceLoader.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "puzzles/Flag.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleMode.h"
#include "rules/ChessMng.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "state/GameData.h"

using namespace platform;

namespace {

std::string KeyMove() {
    ChessMng scratch;
    scratch.GameStart(ChessMng::Instance().GenerateFEN());
    const auto keys = puzzles::MateSolver(scratch).KeyMoves(1);
    return keys.size() == 1 ? uci_tools::UciText(keys[0]) : "";
}

}  // namespace

TEST_F(HomeTest, ALevelPlaysFromThePuzzlePageAndNextReturnsThere) {
    Launch();
    Tap("FooterPuzzle");
    Run(1.0f);
    ASSERT_TRUE(Shown("MapLevel1"));
    Tap("MapLevel1");
    Run(1.0f);
    Tap("PuzzlePlayBtn");
    Run(OverlayTime + 1);
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), *ResourceLoader().loadText("PuzzleLevels/0"));
    EXPECT_EQ(ui().gameType, UIManager::GameType::PuzzleMode);
    EXPECT_EQ(SavePackage::instance().load("GameType", UIManager::GameType::SimpleMode),
              UIManager::GameType::PuzzleMode);
    EXPECT_EQ(ui().puzzleModeLevel, 1);
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_FALSE(AdManager::Instance()->isFirstTime) << "the start asked for an interstitial";
    EXPECT_FALSE(Shown("MapLevel1")) << "the board is on screen";

    const std::string key = KeyMove();
    ASSERT_EQ(key.size(), 4u);
    TapSquare(key.substr(0, 2));
    TapSquare(key.substr(2, 2));
    Run(1.5f);
    Tap("NewGameBtn");
    Run(OverlayTime + 1);
    EXPECT_EQ(PreferenceStore::instance().getInt("ReachedLevel", -1), 2);
    EXPECT_EQ(ui().puzzleModeReachedLevel, 2);
    ASSERT_TRUE(Shown("MapLevel2"));
    EXPECT_EQ(PuzzleMode::Instance()->flag->node().parent(), &Find("MapLevel2"));
}
