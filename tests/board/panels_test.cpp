// The panel manager, pictures and sounds.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "BoardFixture.h"
#include "Util/UtilTool.h"
#include "board/BoardLayout.h"
#include "board/ScreenSeams.h"
#include "board/WinPanel.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/AlertPanel.h"
#include "ui/ConfirmPanel.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// Hide only counts and does not report the panel as closed. The test can therefore see that the
// manager calls Hide on Back but leaves its own list of open panels alone.
class CountingPanel : public BasePanel {
public:
    int hides = 0;
    void Hide() override { ++hides; }
};

}  // namespace

TEST_F(BoardTest, BackKeyWithNoOpenPanelOnlyAsksForTheGameMenu) {
    LogCapture log;
    app().input().pushKey(Key::Back);
    Frame();
    EXPECT_TRUE(log.contains(LogLevel::Info, "Show : GameMenuPanel"));
    EXPECT_FALSE(app().quitting());
}

// The flag given to PanelOpen decides what Back does with the panel on top: true calls its Hide,
// false quits the app.
TEST_F(BoardTest, BackKeyHidesAClosablePanelAndQuitsUnderAFixedOne) {
    PanelUIMng& panels = *PanelUIMng::Instance();
    auto& panel = app().sceneRoot().addChild("Test").addComponent<CountingPanel>();
    panels.PanelOpen(&panel, true);
    panels.ClickBackKey();
    EXPECT_EQ(panel.hides, 1);
    EXPECT_EQ(panels.OpenPanels(), 1u) << "only the panel itself closes its entry";
    // The entry goes only when the panel is reported closed, which a real panel has to do itself,
    // because ClickBackKey did not remove it.
    panels.PanelClose(&panel);
    EXPECT_EQ(panels.OpenPanels(), 0u);
    panels.PanelClose(&panel);  // empty: nothing happens
    // The same panel is entered again, now as one that cannot be closed, so this Back must quit.
    panels.PanelOpen(&panel, false);
    panels.ClickBackKey();
    EXPECT_TRUE(app().quitting());
}

TEST_F(BoardTest, ShowAndHideByTypeLogAndReachOnlyRegisteredPanels) {
    PanelUIMng& panels = *PanelUIMng::Instance();
    LogCapture log;
    // No HomePanel is registered. The request is still logged, but there is nothing to open and
    // GetPanel gives null, which callers have to expect.
    panels.Show(PanelType::HomePanel);
    EXPECT_TRUE(log.contains("Show : HomePanel"));
    EXPECT_EQ(panels.GetPanel(PanelType::HomePanel), nullptr);
    // The template form hands its argument on to the panel, and the text turns up in the panel's
    // Desc node.
    panels.Show<AlertPanel>(PanelType::AlertPanel, std::string("Out of time"));
    EXPECT_TRUE(log.contains("Show : AlertPanel"));
    auto* alert = static_cast<AlertPanel*>(panels.GetPanel(PanelType::AlertPanel));
    EXPECT_TRUE(alert->node().activeSelf());
    EXPECT_EQ(TextAt("Canvas/Panels/AlertPanel/Content/Desc"), "Out of time");
    panels.Hide(PanelType::AlertPanel);
    EXPECT_TRUE(log.contains("Hide : AlertPanel"));
    EXPECT_FALSE(alert->node().activeSelf());
    EXPECT_EQ(PanelTypeName(PanelType::PrivacyPolicyPanel), "PrivacyPolicyPanel");
    // The value 19 has no name in the list, so the number itself comes back as text.
    EXPECT_EQ(PanelTypeName(static_cast<PanelType>(19)), "19");
}

TEST_F(BoardTest, ConfirmPanelRunsItsActionOnlyWhenConfirmed) {
    auto* confirm =
        static_cast<ConfirmPanel*>(PanelUIMng::Instance()->GetPanel(PanelType::ConfirmPanel));
    // The action counts in this local variable by reference, so it shows both that the action ran
    // and that it ran just once.
    int runs = 0;
    confirm->Show({"Throw it away?", [&runs] { ++runs; }});
    EXPECT_TRUE(confirm->node().activeSelf());
    confirm->ClickCancel();
    EXPECT_EQ(runs, 0);
    // ClickReset is the confirming button. Cancelling must have dropped the stored action, or this
    // click would run it late.
    confirm->ClickReset();
    EXPECT_EQ(runs, 0) << "a cancelled question has no action left";
    confirm->Show({"Throw it away?", [&runs] { ++runs; }});
    confirm->ClickReset();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(confirm->node().activeSelf());
}

namespace {

// A node's rectangle on screen (window pixels, y upward), unturned.
Rect OnScreen(const Node& node) {
    const Rect local = node.localRect();
    // Two opposite corners are enough because the node is not turned. The min and abs in the
    // result keep the width and height positive even when a scale mirrors the node.
    const Vec2 a = node.localToWorld().apply(local.min()),
               b = node.localToWorld().apply(local.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

TEST_F(BoardTest, NarrowScreensKeepTheBoardInsideAndTallOnesGiveItTheWidthAndTheCardsHeight) {
    struct Case {
        int width, height;
        bool narrow, fitted;  // the width matched; the tall layout
    };
    // The design is 720 by 1280. A screen slimmer than that has its width matched, so 720x1300 is
    // already narrow, while 720x1280 itself is not. Slim alone does not bring the tall layout:
    // 720x1300 keeps the ordinary one, and 720x1440 is the shortest size here that gets it.
    const Case cases[] = {{720, 1600, true, true},   {1080, 2340, true, true},
                          {720, 1440, true, true},   {720, 1300, true, false},
                          {720, 1280, false, false}, {960, 1280, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        // Everything is looked up again after Open, so no reference from the size before is used.
        PanelUIMng& panels = *PanelUIMng::Instance();
        EXPECT_FLOAT_EQ(panels.PlayCanvas->matchWidthOrHeight, c.narrow ? 0.0f : 1.0f);
        const Rect board = OnScreen(*app().find("Canvas/GamePage/BoardFrame"));
        const Rect card = OnScreen(*clocks().PlayerCards[0]);
        const Rect top = OnScreen(*nodes().TopCaptured);
        const Rect bottom = OnScreen(*nodes().BottomCaptured);
        const Rect buttons = OnScreen(*app().find("Canvas/GamePage/BottomBtn/HintBtn"));
        // The smaller ratio is the one that fits both ways: 1080x2340 gives the lesser of 1.5 and
        // about 1.83, so 1.5, and 960x1280 gives 1 although its width alone would allow 1.33.
        const float unit = std::min(c.width / 720.0f, c.height / 1280.0f);  // design to pixels
        const float width = c.fitted ? BoardLayout::TallBoardWidth : 656;
        // One pixel of tolerance covers rounding in the scaled layout.
        EXPECT_NEAR(board.w, width * unit, 1);
        EXPECT_NEAR(card.h, (c.fitted ? BoardLayout::TallCardHeight : 108) * unit, 1);
        EXPECT_GE(board.x, 0);
        EXPECT_LE(board.x + board.w, c.width);
        // Since y goes up, a card's y is its lower edge, which must not be below the strip's upper
        // edge, y plus h. Half a pixel is allowed for rounding.
        EXPECT_GE(card.y + 0.5f, top.y + top.h) << "the cards clear the upper strip";
        EXPECT_GE(bottom.y + 0.5f, buttons.y + buttons.h) << "the lower strip clears the buttons";
    }
}

TEST_F(BoardTest, OrientationIsLockedToPortrait) {
    struct Case {
        Orientation start, expected;
    };
    // A landscape start is turned to portrait, but a phone held upside down already is in portrait
    // and must stay as it is.
    const Case cases[] = {{Orientation::LandscapeLeft, Orientation::Portrait},
                          {Orientation::PortraitUpsideDown, Orientation::PortraitUpsideDown}};
    for (const Case& c : cases) {
        app().device().setOrientation(c.start);
        PanelUIMng::Instance()->LockScreenOrientation();
        EXPECT_EQ(app().device().orientation(), c.expected);
        EXPECT_FALSE(app().device().autoRotationAllowed(Orientation::LandscapeRight));
        EXPECT_TRUE(app().device().autoRotationAllowed(Orientation::PortraitUpsideDown));
    }
}

TEST_F(BoardTest, PictureNamesFollowTheThemeAndBadLookUpsGiveNothing) {
    GameData::Instance().Theme = 4;
    // The name is made of the theme number, w or b for the colour, and the piece letter in upper
    // case: theme 4 with 'n' and false for Black gives 4_bN@2x.
    EXPECT_EQ(UtilTool::GetPieceUIPath(GameData::Instance().Theme, 'n', false), "4_bN@2x");
    EXPECT_NE(UtilTool::GetSprite("ChessPiece", "4_bN@2x"), nullptr);
    GameData::Instance().Theme = 1;
    EXPECT_EQ(UtilTool::GetBoardUIPath(GameData::Instance().Theme), "ChessBoard_1@2x");
    EXPECT_NE(UtilTool::GetSprite("ChessBoard", "ChessBoard_1@2x"), nullptr);
    EXPECT_EQ(UtilTool::GetSprite("ChessPiece", ""), nullptr);
    EXPECT_EQ(UtilTool::GetSprite("", "1_wK@2x"), nullptr);
    EXPECT_EQ(UtilTool::GetSprite("NoSuchFolder", "1_wK@2x"), nullptr);
    EXPECT_EQ(UtilTool::GetSprite("ChessPiece", "ChessBoard_1@2x"), nullptr)
        << "a sub-folder's pictures belong to their own key";
    // A clip is known by its name, so a hit returns the name that was asked for and a miss returns
    // an empty string, not null.
    EXPECT_EQ(UtilTool::GetAudioClip("MoveRefused"), "MoveRefused");
    EXPECT_EQ(UtilTool::GetAudioClip("NoSuchClip"), "");
}

TEST_F(BoardTest, SoundsPlayOnlyWithSoundOn) {
    SoundManager& sound = SoundManager::Instance();
    GameData::Instance().SoundOn = false;
    sound.playSfx(4);
    // With sound off the call must not even be counted, since the totals below expect only the one
    // play that follows.
    EXPECT_EQ(sound.TotalPlays(), 0);
    GameData::Instance().SoundOn = true;
    sound.playSfx(4);
    sound.playSfx(11);  // no such number
    EXPECT_EQ(sound.PlayCount[4], 1);
    EXPECT_EQ(sound.TotalPlays(), 1);
}

TEST_F(BoardTest, WinPanelShowLogsAndAChallengeMateOfThePersonIsAWrongResult) {
    LogCapture log;
    GameData::Instance().ChallengeID = 101;
    GameData::Instance().ChallengeMovecount = 1;
    // White, to move, is already mated: the rook on a1 gives check along the first rank and the
    // king's own pawns block the way up. A Win passed for this position contradicts it, so the
    // panel logs an error and shows the failed puzzle instead.
    board().StartChallengeGame("6k1/8/8/8/8/8/5PPP/r5K1 w - - 0 1");
    PanelUIMng::Instance()->Show<WinPanel>(PanelType::WinPanel, GameEndInfo::Win);
    EXPECT_TRUE(log.contains("Show : WinPanel"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Wrong GameEndInfo: Win"));
    EXPECT_EQ(Title(), "Keep it Up !");
    EXPECT_EQ(ShownIcon(), 2);
    EXPECT_EQ(TextAt("Canvas/Panels/WinPanel/GameOverWindow/Obj/NewGameBtn/Caption"), "Retry")
        << "a failed puzzle is offered again first";
    // GameData is one shared instance, so the flag is cleared before another game can take itself
    // for a puzzle.
    GameData::Instance().IsChallenge = false;
}

TEST_F(BoardTest, TheResultPanelsRoundButtonsSayWhatTheyDo) {
    struct Case {
        const char* name;
        std::function<void()> end;
        const char* button;
        const char* caption;
    };
    // A mate in one: the rook goes from a1 to a8, and the black king is shut in by its pawns on
    // f7, g7 and h7. The challenge number and move count are set before the start.
    const auto puzzle = [this] {
        GameData::Instance().ChallengeID = 0;
        GameData::Instance().ChallengeMovecount = 1;
        board().StartChallengeGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    };
    const Case cases[] = {
        {"a game", [this] { PlayScholarsMate(); }, "RematchBtn", "Rematch"},
        {"a solved puzzle", [this, puzzle] { puzzle(), Play("a1", "a8"); }, "RetryBtn", "Retry"},
        // A failed puzzle's main button retries; the round one beside it starts anew.
        {"a failed puzzle", [this, puzzle] { puzzle(), board().Resign(); }, "RetryBtn", "New Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.end();
        Run(1.5f);
        const std::string path =
            std::string("Canvas/Panels/WinPanel/GameOverWindow/Obj/") + c.button;
        // The caption alone would not do, because there are two round buttons and the wrong one
        // might be showing. The whole chain of parents must be active.
        ASSERT_TRUE(app().find(path)->activeInHierarchy());
        EXPECT_EQ(TextAt(path + "/Caption"), c.caption);
        // The panel is closed and given time to go, so the next case starts from a bare board.
        winPanel().Close();
        Run(1.0f);
    }
    GameData::Instance().IsChallenge = false;
}

TEST_F(BoardTest, ASolvedPuzzleOffersNextWhichOpensTheFollowingLevelOnlyFromTheHighest) {
    struct Case {
        int challenge;  // level = challenge % 100 + 1
        int reached;
        int reachedAfter;
    };
    // Map levels are files 0 and up; the challenge list's 100 and up leave the map alone.
    const Case cases[] = {{0, 1, 2}, {0, 3, 3}, {100, 1, 1}};
    ScreenSeams::hooks.CurrentGameType = [] { return ScreenSeams::GameType::PuzzleMode; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        PreferenceStore::instance().setInt("ReachedLevel", c.reached);
        GameData::Instance().ChallengeID = c.challenge;
        GameData::Instance().ChallengeMovecount = 1;
        board().StartChallengeGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
        Play("a1", "a8");
        Run(1.5f);
        EXPECT_EQ(Title(), "Challenge Completed !");
        // Both parts of the text come from the set-up: level 1 from the challenge number, the same
        // for 0 and 100, and One Move from the move count of 1.
        EXPECT_EQ(Info(), "You solved for Challenge: Lvl.1 One Move");
        EXPECT_TRUE(PlayerData::Instance().ChallengeData.Solved(c.challenge));
        EXPECT_EQ(TextAt("Canvas/Panels/WinPanel/GameOverWindow/Obj/NewGameBtn/Caption"), "Next");
        winPanel().footerBtn->click();
        EXPECT_EQ(PreferenceStore::instance().getInt("ReachedLevel", 1), c.reachedAfter);
        // This lets whatever Next has set going settle before the next round writes its own
        // challenge number.
        Run(1.0f);
    }
    GameData::Instance().IsChallenge = false;
}
