// The game page: move log, undo, and the small windows.
#include <filesystem>

#include "BoardFixture.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "platform/base/DataDir.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "screens/HistoryWindow.h"
#include "screens/MorePanel.h"
#include "screens/RulesWindow.h"
#include "screens/ScreenCapt.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

GamePageMng& page() {
    return *GamePageMng::Instance();
}

// Entries are counted from 0, the oldest first. The index is not checked, so a test makes sure of
// the stack's size before it asks for one.
MoveLogCtrl& entry(int k) {
    return *page().GameLogStack[k];
}

}  // namespace

// A line holds White's entry at x -100 and Black's at x 140. Lines start at y -35 and go down by
// 50, so the second one is at -85. Only White's entry carries the move number, and a capture is
// written with an x and shows the second piece picture.
TEST_F(BoardTest, MoveLogWritesOneEntryPerHalfMoveOnSharedLines) {
    Play("g1", "f3");
    Play("d7", "d5");
    Play("e2", "e4");
    Play("d5", "e4");
    // This stops the test when an entry is missing, since the loop below indexes the stack up to
    // 3.
    ASSERT_EQ(page().GameLogStack.size(), 4u);
    struct Expect {
        Vec2 pos;
        const char* index;
        const char* text;
        bool capture;
    };
    const Expect expected[] = {
        {{-100, -35}, "1", "g1-f3", false},
        {{140, -35}, "", "d7-d5", false},
        {{-100, -85}, "2", "e2-e4", false},
        {{140, -85}, "", "d5xe4", true},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(entry(k).node().anchoredPosition, expected[k].pos);
        EXPECT_EQ(entry(k).index->text(), expected[k].index);
        EXPECT_EQ(entry(k).Log->text(), expected[k].text);
        EXPECT_EQ(entry(k).Piece2->node().activeSelf(), expected[k].capture);
    }
    // curHeight is where the next line will go: -35 less two lines of 50 is -135. The content is
    // as high as that value without its sign.
    EXPECT_FLOAT_EQ(page().curHeight, -135);
    EXPECT_FLOAT_EQ(page().MoveLogContent->sizeDelta.y, 135);
}

TEST_F(BoardTest, MoveLogKeepsTheNewestLineInView) {
    // Every call is for White and so takes a line of its own: -35 less 11 times 50 gives -585. The
    // content has then been moved up by 105 to keep the last line visible.
    for (int i = 0; i < 11; ++i) page().ShowLog(true, std::to_string(i + 1), 'n', "Ng1-f3");
    EXPECT_FLOAT_EQ(page().curHeight, -585);
    EXPECT_FLOAT_EQ(page().MoveLogContent->anchoredPosition.y, 105);
    // Clearing must also reset the scroll offset, or the first line of the next game would start
    // out of view.
    page().DeleteAllLog();
    EXPECT_FLOAT_EQ(page().curHeight, -35);
    EXPECT_FLOAT_EQ(page().MoveLogContent->sizeDelta.y, 35);
    EXPECT_FLOAT_EQ(page().MoveLogContent->anchoredPosition.y, 0);
}

TEST_F(BoardTest, UndoTakesBackBlackThenWhiteLeavingLinesAsTheyWere) {
    Node* undo = app().find("Canvas/GamePage/BottomBtn/UndoBtn");
    Play("e2", "e4");
    Play("e7", "e5");
    // White's entry had already moved curHeight on to -85, and Black's reply shares its line.
    // Taking back Black alone therefore leaves the value as it is, and only White's undo returns
    // it to -35.
    EXPECT_FLOAT_EQ(page().curHeight, -85);
    Tap(undo->position());
    EXPECT_EQ(page().GameLogStack.size(), 1u);
    EXPECT_FLOAT_EQ(page().curHeight, -85) << "the White entry keeps its line";
    EXPECT_NE(View("e7"), nullptr);
    Tap(undo->position());
    EXPECT_TRUE(page().GameLogStack.empty());
    EXPECT_FLOAT_EQ(page().curHeight, -35);
    EXPECT_NE(View("e2"), nullptr);
    EXPECT_EQ(Sounds(8), 2);
    // Nothing left to take back: no change, no sound.
    Tap(undo->position());
    EXPECT_EQ(Sounds(8), 2);
    // The whole FEN is compared, so the side to move, the castling rights and the move counters
    // must be back too, not just the pieces.
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), BoardUIMng::StartFen);
}

TEST_F(BoardTest, HistoryWindowOpensOverTheBoardAndCloses) {
    Tap(app().find("Canvas/GamePage/BottomBtn/LogBtn")->position());
    Node& window = PanelUIMng::Instance()->Find<HistoryWindow>()->node();
    EXPECT_TRUE(window.activeSelf());
    // The window is active from the tap on, but its content still fades and slides in. The exact
    // values hold only once that has ended.
    Run(1.0f);
    EXPECT_FLOAT_EQ(PanelUIMng::Instance()->Find<HistoryWindow>()->Content()->alpha, 1);
    EXPECT_FLOAT_EQ(
        PanelUIMng::Instance()->Find<HistoryWindow>()->Content()->node().anchoredPosition.y, 0);
    PanelUIMng::Instance()->Find<HistoryWindow>()->Close();
    Run(0.5f);
    EXPECT_FALSE(window.activeSelf());
    // Closing leaves the content 60 below its open place, where the next opening starts from.
    EXPECT_FLOAT_EQ(
        PanelUIMng::Instance()->Find<HistoryWindow>()->Content()->node().anchoredPosition.y, -60);
}

TEST_F(BoardTest, PopupShowThenHideReturnsTheContentToItsPlace) {
    auto* rules = app().find("Canvas/Panels/RulesWindow")->getComponent<RulesWindow>();
    ASSERT_NE(rules, nullptr);
    // Read before the window has ever been opened, so the end of the close is held against the
    // place the page was built with.
    const float before = rules->Content()->node().anchoredPosition.y;
    rules->Open();
    Run(0.6f);
    EXPECT_FLOAT_EQ(rules->Content()->node().anchoredPosition.y, 0);
    rules->Close();
    Run(0.4f);
    EXPECT_FLOAT_EQ(rules->Content()->node().anchoredPosition.y, before);
    EXPECT_FALSE(rules->node().activeSelf());
    // The text is read while the window is closed, so the rules are there without its being
    // opened.
    EXPECT_NE(TextAt("Canvas/Panels/RulesWindow/Popup/RulesText/Content/Text").find("Castling"),
              std::string::npos);
}

TEST_F(BoardTest, MorePanelAlwaysSlidesFromBelowAndCanStartANewGame) {
    PanelUIMng& panels = *PanelUIMng::Instance();
    auto* more = static_cast<MorePanel*>(panels.GetPanel(PanelType::MorePanel));
    panels.Show(PanelType::MorePanel);
    // The sheet is stopped partway on purpose: the second Show must put it back at HiddenY at once
    // and start over, not go on from where it was.
    Run(0.2f);
    panels.Show(PanelType::MorePanel);
    EXPECT_FLOAT_EQ(more->rectTransform->anchoredPosition.y, MorePanel::HiddenY);
    Run(0.6f);
    EXPECT_FLOAT_EQ(more->rectTransform->anchoredPosition.y, MorePanel::ShownY);
    Play("e2", "e4");
    Tap(app().find("Canvas/Panels/MorePanel/Sheet/NewGameBtn")->position());
    Run(0.6f);
    EXPECT_FALSE(more->node().activeSelf());
    EXPECT_TRUE(ChessMng::Instance().History.empty());
}

TEST_F(BoardTest, MenuButtonAsksForTheGameMenuAndShowsTheMoreSheetMeanwhile) {
    // The capture has to exist before the tap. The log names the panel that was asked for, while
    // the sheet is the one that becomes active.
    LogCapture log;
    Tap(app().find("Canvas/GamePage/Header/MenuBtn")->position());
    EXPECT_TRUE(log.contains("Show : GameMenuPanel"));
    EXPECT_TRUE(app().find("Canvas/Panels/MorePanel")->activeSelf());
}

TEST_F(BoardTest, KeyOWritesAScreenshotIntoTheDataFolder) {
    app().renderer().setPainting(true);  // saves a picture
    ScreenCapt* capt = app().persistentRoot().find("ScreenCapt")->getComponent<ScreenCapt>();
    app().input().pushKey(Key::O);
    // The key needs more than one frame: the file name is looked at only after the second.
    Frame();
    Frame();
    // With an empty name the subtraction name.size() - 4 below would wrap round and substr would
    // throw, so the test ends here instead.
    ASSERT_FALSE(capt->LastFile.empty());
    EXPECT_EQ(capt->LastFile.parent_path(), platform::dataDir());
    const std::string name = capt->LastFile.filename().string();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(name.rfind("ScreenShot", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    EXPECT_TRUE(std::filesystem::exists(capt->LastFile));
    std::filesystem::remove(capt->LastFile);
}
