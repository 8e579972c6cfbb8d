// From the home screen through the new-game windows to the board, and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "board/AskPanel.h"
#include "board/BoardUIMng.h"
#include "board/PieceUI.h"
#include "platform/base/SavePackage.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "screens/NewGameWindow.h"
#include "screens/StartPanel.h"
#include "screens/UIManager.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

struct VsComputerCase {
    int level;
    int timer;
    int addTime;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VsComputerCase; failure messages then show the settings in words.
void PrintTo(const VsComputerCase& c, std::ostream* os) {
    *os << "level " << c.level << ", timer " << c.timer << ", added time " << c.addTime;
}

class VsComputerTest : public HomeTest, public ::testing::WithParamInterface<VsComputerCase> {};

}  // namespace

// Follows each choice to three places: the running game, the settings kept for the next window,
// and the screen, where the board has replaced the home page.
TEST_P(VsComputerTest, ChosenSettingsReachTheBoard) {
    const VsComputerCase c = GetParam();
    Launch();
    StartVsComputer(c.level, true, c.timer, c.addTime);
    const GameData& data = GameData::Instance();
    EXPECT_TRUE(data.IsOnePlayer);
    EXPECT_EQ(data.Difficulty(), c.level);
    EXPECT_TRUE(data.PlayerColor());
    EXPECT_EQ(data.TimerSetting(), c.timer);
    EXPECT_EQ(data.AddTimeSetting(), c.addTime);
    EXPECT_EQ(data.GameState, GameState::Playing);
    // Stored for the next game's window.
    EXPECT_EQ(data.PvEDifficultySetting, c.level);
    EXPECT_EQ(data.PvETimerSetting, c.timer);
    EXPECT_EQ(data.PvEAddTimeSetting, c.addTime);
    // The fallback passed to load() is a different mode from the expected one, so a key that was
    // never written fails the check.
    EXPECT_EQ(SavePackage::instance().load("GameType", UIManager::GameType::PuzzleMode),
              UIManager::GameType::SimpleMode);
    EXPECT_TRUE(app().find("Canvas/GamePage")->activeInHierarchy());
    EXPECT_FALSE(Shown("PvEBtn"));
    EXPECT_FALSE(Shown("Footer"));
    EXPECT_FALSE(Shown("VsAiWindow"));
}

// The first five rows use each level, timer and added time from 1 to 5 once. Levels 6 and 10 are
// the two ends of the separate row of strong levels.
INSTANTIATE_TEST_SUITE_P(EachRow, VsComputerTest,
                         ::testing::Values(VsComputerCase{1, 1, 1}, VsComputerCase{2, 2, 3},
                                           VsComputerCase{3, 3, 2}, VsComputerCase{4, 4, 5},
                                           VsComputerCase{5, 5, 4}, VsComputerCase{6, 2, 1},
                                           VsComputerCase{10, 1, 3}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, so the three numbers are joined with words.
                             const VsComputerCase& c = info.param;
                             return "Level" + std::to_string(c.level) + "Timer" +
                                    std::to_string(c.timer) + "AddTime" + std::to_string(c.addTime);
                         });

// The values are set before Launch(), so the windows have to pick them up as they open. The two
// kinds of game get different timers and added times, which would expose one reading the other's
// settings.
TEST_F(HomeTest, StoredChoicesAreInForceBeforeARowIsTouched) {
    GameData& data = GameData::Instance();
    data.PvEDifficultySetting = 2;
    data.PvETimerSetting = 3;
    data.PvEAddTimeSetting = 4;
    data.PvPTimerSetting = 5;
    data.PvPAddTimeSetting = 2;
    Launch();
    Tap("PvEBtn");
    Run(0.8f);
    Tap("PlayBtn");
    Run(OverlayTime);
    EXPECT_EQ(data.Difficulty(), 2);
    EXPECT_EQ(data.TimerSetting(), 3);
    EXPECT_EQ(data.AddTimeSetting(), 4);
    ui().backToMenu();
    Run(OverlayTime);
    Tap("PvPBtn");
    Run(0.8f);
    Tap("PlayBtn");
    Run(OverlayTime);
    EXPECT_FALSE(data.IsOnePlayer);
    EXPECT_EQ(data.TimerSetting(), 5);
    EXPECT_EQ(data.AddTimeSetting(), 2);
    // A two-player game takes the computer's level along and writes none of its settings.
    EXPECT_EQ(data.Difficulty(), 2);
    EXPECT_EQ(data.PvETimerSetting, 3);
}

TEST_F(HomeTest, ColourButtonSwapsTheSidePicturesAndBackAgain) {
    Launch();
    Tap("PvEBtn");
    Run(0.8f);
    auto* window = PanelUIMng::Instance()->Find<VsAiWindow>();
    const bool white = ui().starPanel->playerColor;
    // The picture names are compared and not fixed in the test, so it holds for whichever colour
    // the player has at first.
    const std::string player = window->Pieces[0]->sprite.name;
    ASSERT_FALSE(player.empty());
    Tap("ColorBtn");
    EXPECT_NE(ui().starPanel->playerColor, white);
    EXPECT_EQ(window->Pieces[1]->sprite.name, player);
    Tap("ColorBtn");
    EXPECT_EQ(ui().starPanel->playerColor, white);
    EXPECT_EQ(window->Pieces[0]->sprite.name, player);
    // Without this check, two equal pictures would pass for a swap.
    EXPECT_NE(window->Pieces[1]->sprite.name, player);
}

// Each pass launches afresh and plays e4, so that it is Black's turn when the angle of a black
// piece is read.
TEST_F(HomeTest, TwoPlayerBoardTurnsOnlyWithFlipOn) {
    for (bool flip : {true, false}) {
        SCOPED_TRACE(flip);
        Launch();
        Tap("PvPBtn");
        Run(0.8f);
        Tap(flip ? "FlipOn" : "FlipOff");
        Tap("Timer2");
        Tap("PlayBtn");
        Run(OverlayTime);
        const GameData& data = GameData::Instance();
        EXPECT_FALSE(data.IsOnePlayer);
        EXPECT_EQ(data.IsFlip, flip);
        EXPECT_EQ(data.TimerSetting(), 2);
        TapSquare("e2");
        TapSquare("e4");
        Run(2.0f);
        EXPECT_EQ(ChessMng::Instance().History.size(), 1u);
        // Black to move: with flipping its pieces turn to face the second player.
        const int e7 = 4 * 8 + 6;
        const PieceUI* view = BoardUIMng::Instance()->BoardPiece[e7];
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(std::fmod(view->node().localRotation + 360.0f, 360.0f),
                        flip ? 180.0f : 0.0f);
    }
}

// Timer choice 1 means no clock. In the panel it pulls an added time of 3 down to 1 and hides the
// selector; in the two-player window the same two choices leave 3 in place.
TEST_F(HomeTest, NoClockForcesNoAddedTimeInThePanelButNotInTheTwoPlayerWindow) {
    Launch();
    StartPanel& start = *ui().starPanel;
    Node& selector = app().sceneRoot().addChild("AddTimeSelect");
    // A bare node stands in for the selector, since only its active state is looked at. The
    // pointer is cleared again before the window part.
    start.AddTimeTransform = &selector;
    start.SetAddTime(3);
    start.SetTimer(1);
    EXPECT_EQ(start.addTime, 1);
    EXPECT_FALSE(selector.activeSelf());
    start.SetTimer(2);
    EXPECT_TRUE(selector.activeSelf());
    start.AddTimeTransform = nullptr;

    Tap("PvPBtn");
    Run(0.8f);
    Tap("AddTime3");
    Tap("Timer1");
    EXPECT_EQ(start.timer, 1);
    EXPECT_EQ(start.addTime, 3);
}

// Goes from the board to the home screen and back to a board, checking that the unfinished game is
// kept and offered for resuming, and that the second game uses the pieces already built.
TEST_F(HomeTest, BackHomeSavesAndANewGameShowsTheBoardAgain) {
    Launch();
    StartVsComputer(1, true, 1, 1);
    TapSquare("e2");
    TapSquare("e4");
    Tap("MenuBtn");
    Run(0.2f);
    ASSERT_TRUE(Shown("GameMenuPanel"));
    EXPECT_TRUE(Shown("ResignBtn"));
    EXPECT_FALSE(Shown("ResultBtn"));
    Tap("MenuHomeBtn");
    Run(OverlayTime);
    EXPECT_TRUE(GameData::Instance().CanRestore) << "the game was stored on the way home";
    EXPECT_TRUE(Shown("ResumeBtn"));
    EXPECT_TRUE(Shown("PvEBtn"));
    EXPECT_FALSE(app().find("Canvas/GamePage")->activeSelf());

    Tap("PvPBtn");
    Run(0.8f);
    Tap("PlayBtn");
    Run(OverlayTime);
    EXPECT_TRUE(app().find("Canvas/GamePage")->activeInHierarchy());
    EXPECT_FALSE(GameData::Instance().IsOnePlayer);
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    EXPECT_FALSE(Shown("PvEBtn"));
    std::vector<PieceUI*> views;
    app().find("Canvas/GamePage")->getComponentsInChildren(views);
    // A second set of pieces built beside the first would make 64.
    EXPECT_EQ(views.size(), 32u) << "the board is built once and reused";
}

// No move is played before the menu opens, and the entries then lead straight to their screens;
// once a move has been made, the two new-game entries ask first, as a later test shows.
TEST_F(HomeTest, GameMenuLeadsToTheScreensAPlayerExpects) {
    struct Case {
        const char* button;
        const char* opens;
    };
    const Case cases[] = {
        {"MenuPvEBtn", "VsAiWindow"},
        {"MenuPvPBtn", "VsPlayerWindow"},
        {"MenuPuzzleBtn", "Puzzle"},
        {"MenuRulesBtn", "RulesWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Launch();
        StartVsComputer(1, true, 1, 1);
        Tap("MenuBtn");
        Run(0.2f);
        Tap(c.button);
        Run(OverlayTime);
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_FALSE(Shown("GameMenuPanel"));
    }
}

// The menu offers Resign while the game runs and Result once it has ended. The result panel is
// closed with the Back key first, so that the Result button has something to bring back.
TEST_F(HomeTest, GameMenuHandsResignAndResultToTheBoard) {
    Launch();
    StartVsComputer(1, true, 1, 1);
    Tap("MenuBtn");
    EXPECT_FALSE(Shown("ResultBtn"));
    Tap("ResignBtn");
    Run(0.3f);
    ASSERT_TRUE(Shown("AskPanel"));
    Tap("YesBtn");
    Run(3.0f);
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    ASSERT_TRUE(Shown("WinPanel"));
    app().input().pushKey(Key::Back);
    Run(1.0f);
    ASSERT_FALSE(Shown("WinPanel"));
    Tap("MenuBtn");
    EXPECT_FALSE(Shown("ResignBtn"));
    Tap("ResultBtn");
    Run(1.0f);
    EXPECT_TRUE(Shown("WinPanel"));
}

TEST_F(HomeTest, OverlayRunsTheChangeBehindItThenUncoversTheBoard) {
    Launch();
    Tap("PvPBtn");
    Run(0.8f);
    Tap("PlayBtn");
    // The game starts about 2.05 s after the overlay was asked for, the overlay leaves at 3.05 s.
    Run(2.0f);
    EXPECT_NE(GameData::Instance().GameState, GameState::Playing);
    Run(0.1f);
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    EXPECT_TRUE(app().find("Canvas/Loading")->activeSelf());
    Run(1.0f);
    EXPECT_FALSE(app().find("Canvas/Loading")->activeSelf());
    EXPECT_FALSE(ui().gameBg->node().activeSelf());
}

TEST_F(HomeTest, FinishedGameOffersANewGameThroughTheWindows) {
    Launch();
    Tap("PvPBtn");
    Run(0.8f);
    Tap("PlayBtn");
    Run(OverlayTime);
    // Eight taps make four half-moves, 1. f3 e5 2. g4 Qh4 mate. The wait is left out only after
    // f2; the others let the board settle before TapSquare() reads the next position.
    for (const char* square : {"f2", "f3", "e7", "e5", "g2", "g4", "d8", "h4"}) {
        TapSquare(square);
        if (square[0] != 'f' || square[1] != '2') Run(0.5f);
    }
    Run(3.0f);
    ASSERT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    Tap("NewGameBtn");
    Run(1.0f);
    EXPECT_FALSE(Shown("WinPanel"));
    ASSERT_TRUE(Shown("NewGameWindow"));
    // The computer game is reached from the finished board, without passing through the home
    // screen.
    Tap("NewGamePvEBtn");
    Run(0.8f);
    EXPECT_FALSE(Shown("NewGameWindow"));
    ASSERT_TRUE(Shown("VsAiWindow"));
    Tap("PlayBtn");
    Run(OverlayTime);
    EXPECT_TRUE(GameData::Instance().IsOnePlayer);
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    EXPECT_TRUE(ChessMng::Instance().History.empty());
}

// Each button is tried on a freshly mated game. The frames after the tap are stepped one at a
// time, because a window that opened twice would look right at the end.
TEST_F(HomeTest, TheResultPanelsButtonsOpenTheNewGameWindowOnceOrNotAtAll) {
    struct Case {
        const char* button;
        bool window;   // the new-game window comes up
        bool playing;  // a new game runs on the board
    };
    const Case cases[] = {
        {"RematchBtn", false, true}, {"NewGameBtn", true, false}, {"CloseBtn", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Launch();
        Tap("PvPBtn");
        Run(0.8f);
        Tap("PlayBtn");
        Run(OverlayTime);
        for (const char* square : {"f2", "f3", "e7", "e5", "g2", "g4", "d8", "h4"}) {
            TapSquare(square);
            if (square[0] != 'f' || square[1] != '2') Run(0.5f);
        }
        Run(3.0f);
        ASSERT_EQ(GameData::Instance().GameState, GameState::GameEnd);
        Tap(c.button);
        // A second showing would start the backdrop's fade again from clear: a flicker.
        const Image& backdrop =
            *app().find("Canvas/Panels/NewGameWindow/Window")->getComponent<Image>();
        float shown = 0;
        int restarts = 0;
        // 120 frames cover two seconds. shown keeps the highest opacity so far, so the first fade
        // from clear is not counted, while a drop from, say, 0.6 to 0.05 is. Frames with the
        // window hidden are skipped.
        for (int frame = 0; frame < 120; ++frame) {
            app().step(1.0f / 60);
            if (!app().find("Canvas/Panels/NewGameWindow")->activeSelf()) continue;
            if (shown > 0.5f && backdrop.color.a < 0.1f) ++restarts;
            shown = std::max(shown, backdrop.color.a);
        }
        EXPECT_FALSE(Shown("WinPanel"));
        EXPECT_EQ(Shown("NewGameWindow"), c.window);
        EXPECT_EQ(restarts, 0);
        EXPECT_EQ(GameData::Instance().GameState == GameState::Playing, c.playing);
    }
}

TEST_F(HomeTest, BackKeyAndATapBesideCloseTheWindows) {
    Launch();
    Tap("PvEBtn");
    Run(0.8f);
    app().input().pushKey(Key::Back);
    Run(0.5f);
    EXPECT_FALSE(Shown("VsAiWindow"));
    Tap("PvPBtn");
    Run(0.8f);
    // A point 300 units from the window's middle lies off the card but still on the 640-high
    // screen.
    const Vec2 beside = Find("VsPlayerWindow").position() + Vec2{0, 300};
    app().input().pushPointer(Input::PointerPhase::Down, beside);
    app().step(1.0f / 60);
    // The release gets no step of its own; the first frame of the run handles it.
    app().input().pushPointer(Input::PointerPhase::Up, beside);
    Run(0.5f);
    EXPECT_FALSE(Shown("VsPlayerWindow"));
    Tap("PvEBtn");
    Run(0.8f);
    Tap("TimeLabel");
    EXPECT_TRUE(Shown("VsAiWindow")) << "a tap on the card keeps it open";
}

// With a move on the board, leaving would cost the player the game. The menu must therefore ask,
// leave the game running and open neither window until Yes is tapped.
TEST_F(HomeTest, ANewGameFromTheGameMenuAsksFirstWhileAGameRuns) {
    for (const char* button : {"MenuPvEBtn", "MenuPvPBtn"}) {
        SCOPED_TRACE(button);
        Launch();
        StartVsComputer(1, true, 1, 1);
        TapSquare("e2");
        TapSquare("e4");
        Run(3.0f);
        Tap("MenuBtn");
        Run(0.2f);
        Tap(button);
        Run(0.5f);
        ASSERT_TRUE(Shown("AskPanel"));
        EXPECT_NE(PanelUIMng::Instance()->Find<AskPanel>()->Desc->text().find("count as lost"),
                  std::string::npos);
        EXPECT_FALSE(Shown("VsAiWindow"));
        EXPECT_FALSE(Shown("VsPlayerWindow"));
        EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
        Tap("YesBtn");
        Run(1.0f);
        // The window has to match the button tapped, so the choice must be remembered while the
        // question is open.
        EXPECT_TRUE(Shown(std::string(button) == "MenuPvEBtn" ? "VsAiWindow" : "VsPlayerWindow"));
    }
}

// The ribbon appears once the result panel is closed. Going home hides the board, and the ribbon
// has to go with it although the result itself was never dismissed by a new game.
TEST_F(HomeTest, TheResultRibbonStaysWithTheBoardAndNotOverTheHomeScreen) {
    Launch();
    StartVsComputer(1, true, 1, 1);
    Tap("MenuBtn");
    Tap("ResignBtn");
    Run(0.3f);
    Tap("YesBtn");
    Run(3.0f);
    app().input().pushKey(Key::Back);
    Run(1.0f);
    ASSERT_FALSE(Shown("WinPanel"));
    EXPECT_TRUE(Shown("ResultRibbon"));
    Tap("MenuBtn");
    Run(0.2f);
    Tap("MenuHomeBtn");
    Run(OverlayTime);
    ASSERT_TRUE(Shown("PvEBtn"));
    EXPECT_FALSE(Shown("ResultRibbon"));
}
