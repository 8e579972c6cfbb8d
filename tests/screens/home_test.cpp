// Start-up, the launch steps and the home screen's pages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "HomeFixture.h"
#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "screens/SplashManager.h"
#include "screens/UIManager.h"
#include "state/GameData.h"
#include "ui/Page.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// A key that was never written reads as -1, so a check for 1 fails on a missing key as well as on
// a wrong value.
int pref(const char* key) {
    return PreferenceStore::instance().getInt(key, -1);
}

}  // namespace

TEST_F(HomeTest, FirstLaunchWritesTheFirstValuesAndOffersNoPrompt) {
    // Set to false beforehand so that the value in memory and the stored one can be told apart:
    // the launch stores true for Sound, yet this field must still be false afterwards.
    GameData::Instance().SoundOn = false;
    Launch();
    SavePackage& save = SavePackage::instance();
    EXPECT_EQ(pref("FirstTime"), 1);
    EXPECT_EQ(pref("gameLaunchCount"), 1);
    // Here and in the loads below, the fallback differs from the expected value, so a key the
    // launch failed to write cannot pass. Theme would read 0 instead of 4, and GameIsRated true
    // instead of false.
    EXPECT_EQ(save.load("Theme", 0), 4);
    EXPECT_TRUE(save.load("MoveTips", false));
    EXPECT_TRUE(save.load("Sound", false));
    EXPECT_FALSE(save.load("GameIsRated", true));
    EXPECT_EQ(save.load("GameType", UIManager::GameType::PuzzleMode),
              UIManager::GameType::SimpleMode);
    EXPECT_EQ(GameData::Instance().Theme, 4);
    EXPECT_TRUE(GameData::Instance().MoveTips);
    // The first launch leaves these as they were.
    EXPECT_FALSE(GameData::Instance().SoundOn);
    // The store already holds SimpleMode at this point, while the manager keeps PuzzleMode; the
    // stored mode is taken up by the next launch, as the following test shows.
    EXPECT_EQ(ui().gameType, UIManager::GameType::PuzzleMode);
    EXPECT_FALSE(Shown("RatingWindow"));
}

// Three launches run on the same stores. The first writes the first values, the second must pick
// up what the test changed in between, and the third brings the launch count to 3.
TEST_F(HomeTest, LaterLaunchesReadTheStoredSettingsAndCount) {
    Launch();
    SavePackage& save = SavePackage::instance();
    save.save("Theme", 2);
    save.save("MoveTips", false);
    save.save("Sound", false);
    // The first launch wrote this key, so it has to be removed for the second one to meet the case
    // where it is absent.
    save.deleteKey("GameIsRated");
    Launch();
    EXPECT_EQ(GameData::Instance().Theme, 2);
    EXPECT_FALSE(GameData::Instance().MoveTips);
    EXPECT_FALSE(GameData::Instance().SoundOn);
    // The test never sets this mode itself; it is the SimpleMode that the first launch stored.
    EXPECT_EQ(ui().gameType, UIManager::GameType::SimpleMode);
    EXPECT_TRUE(save.exists("GameIsRated")) << "written as false when absent";
    EXPECT_FALSE(ui().GameIsRated);
    Launch();
    // Offline (no address configured) the third launch offers nothing, but still counts.
    EXPECT_EQ(ui().gameLaunchCount, 3);
    EXPECT_EQ(pref("gameLaunchCount"), 3);
    EXPECT_FALSE(Shown("RatingWindow"));
}

// The app is put together here by hand, because the switch between two registered scenes is what
// is being tested. The splash scene finds the main scene by its name, so both must be registered
// before the first is loaded.
TEST_F(HomeTest, SplashTurnsTwiceThenLoadsTheMainScene) {
    AppConfig config;
    config.width = 360;
    config.height = 640;
    App app(config);
    app.registerScene(SplashManager::SceneName, SplashManager::Build);
    app.registerScene(GameScene::Name, [](Node& root) { GameScene::Build(root); });
    app.loadScene(SplashManager::SceneName);
    // A step of zero length gives the scene a frame without using up any of the spinner's time.
    app.step(0);
    // Stops 0.05 s short of the 1.6 s spin; the further second below brings the total to 2.55 s,
    // well past it.
    app.runFor(1.55f);
    EXPECT_EQ(app.sceneName(), SplashManager::SceneName) << "the spinner turns for 1.6 s";
    app.runFor(1.0f);
    EXPECT_EQ(app.sceneName(), GameScene::Name);
    EXPECT_NE(UIManager::Instance(), nullptr);
}

TEST_F(HomeTest, HomeOpensOnTheMenuPageWithTheBoardHidden) {
    Launch();
    EXPECT_TRUE(Shown("PvEBtn"));
    EXPECT_TRUE(Shown("FooterMenu"));
    EXPECT_FALSE(Shown("Puzzle"));
    EXPECT_EQ(BoardUIMng::Instance()->PieceArr[0], nullptr)
        << "the board is built at the first game";
    EXPECT_FALSE(app().find("Canvas/GamePage")->activeSelf());
    EXPECT_FALSE(app().find("Canvas/Loading")->activeSelf());
    EXPECT_FALSE(app().find("Canvas/Fade")->activeSelf());
}

// The flag is set before each launch because the button is read straight after it. Both values are
// tried, so a button stuck in either state fails one round.
TEST_F(HomeTest, ResumeButtonShowsExactlyWhenAGameCanBeRestored) {
    for (bool restorable : {false, true}) {
        SCOPED_TRACE(restorable);
        GameData::Instance().CanRestore = restorable;
        Launch();
        EXPECT_EQ(app().find("Canvas/Home/Pages/Menu/Menu/ResumeBtn")->activeSelf(), restorable);
    }
}

TEST_F(HomeTest, ResumeLoadsTheSavedGameBehindTheOverlay) {
    Launch();
    Tap("PvPBtn");
    Run(0.8f);
    Tap("FlipOff");
    Tap("PlayBtn");
    Run(OverlayTime);
    // Four taps make two moves, e2 to e4 and e7 to e5, with 0.4 s after each tap before the next
    // one.
    for (const char* square : {"e2", "e4", "e7", "e5"}) {
        TapSquare(square);
        Run(0.4f);
    }
    const std::string played = ChessMng::Instance().GenerateFEN();
    ui().backToMenu();
    Run(OverlayTime);
    ASSERT_TRUE(Shown("ResumeBtn"));
    // Puts the rules back to the starting position, so the final comparison can succeed only if
    // resuming really loads the saved game and does not just uncover what was still in memory.
    ChessMng::Instance().GameStart(BoardUIMng::StartFen);

    Tap("ResumeBtn");
    Run(OverlayTime);
    EXPECT_TRUE(app().find("Canvas/GamePage")->activeInHierarchy());
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), played);
    EXPECT_FALSE(Shown("PvEBtn"));
}

TEST_F(HomeTest, ResumeWithoutASavedGameDoesNothing) {
    Launch();
    // Called directly and not tapped, since the button is hidden when there is nothing to restore.
    ui().resumeBtn();
    app().step(1.0f / 60);
    EXPECT_FALSE(app().find("Canvas/Loading")->activeSelf());
    EXPECT_TRUE(Shown("PvEBtn"));
}

TEST_F(HomeTest, FooterSlidesBetweenThePagesAndColoursItsButton) {
    Launch();
    Tap("FooterPuzzle");
    Run(0.4f);
    EXPECT_TRUE(Shown("Puzzle"));
    EXPECT_FALSE(app().find("Canvas/Home/Pages/Menu")->activeSelf());
    // Adds up the differences of red, green and blue and leaves alpha out. The small tolerance
    // allows for rounding at the end of a colour change.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-4f;
    };
    EXPECT_TRUE(near(ui().footerBtn[1].Icon->color, ui().Green));
    EXPECT_TRUE(near(ui().footerBtn[1].BtnTxt->color, ui().Green));
    EXPECT_TRUE(near(ui().footerBtn[0].Icon->color, Color::white()));
    // The page in view rests at x 0. Once the menu is back, the puzzle page must be parked at x
    // 720 as well as inactive, which the last check of this test covers.
    EXPECT_FLOAT_EQ(app().find("Canvas/Home/Pages/Puzzle")->localPosition().x, 0);
    Tap("FooterMenu");
    Run(0.4f);
    EXPECT_TRUE(Shown("PvEBtn"));
    EXPECT_FALSE(Shown("Puzzle"));
    EXPECT_FLOAT_EQ(app().find("Canvas/Home/Pages/Puzzle")->localPosition().x, 720);
}

TEST_F(HomeTest, UnknownPageHidesEveryPageAndTheFooter) {
    Launch();
    ui().setPage("Nowhere");
    app().step(1.0f / 60);
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_FALSE(Shown("Puzzle"));
    EXPECT_FALSE(Shown("Footer"));
}

TEST_F(HomeTest, BackKeyAtHomeOpensNoGameMenu) {
    Launch();
    app().input().pushKey(Key::Back);
    app().step(1.0f / 60);
    // The log line proves that the key press got as far as asking for the panel, so the inactive
    // panel below means the request was turned down and the key was not simply lost.
    EXPECT_TRUE(log.contains("Show : GameMenuPanel"));
    EXPECT_FALSE(app().find("Canvas/Panels/GameMenuPanel")->activeSelf());
}

TEST_F(HomeTest, HomeButtonsOpenTheirScreens) {
    Launch();
    struct Case {
        const char* button;
        const char* window;
    };
    const Case cases[] = {
        {"SettingsBtn", "SettingsWindow"},
        {"ThemesBtn", "ThemeWindow"},
        {"StatisticsBtn", "StatisticsWindow"},
    };
    // Each round ends with its window closed again, because the next button must be free to
    // receive its tap.
    for (const Case& c : cases) {
        Tap(c.button);
        Run(1);
        EXPECT_TRUE(Shown(c.window)) << c.button;
        app().input().pushKey(platform::Key::Back);
        Run(1);
        EXPECT_FALSE(Shown(c.window)) << c.button;
    }
}

TEST_F(HomeTest, PageChangesTouchOnlyWhatTheyName) {
    Launch();
    // An empty choice hides the game background but must not be taken as a request to hide the
    // sub-pages.
    ui().setGamePage(std::nullopt);
    app().step(1.0f / 60);
    EXPECT_FALSE(ui().gameBg->node().activeSelf());
    EXPECT_TRUE(Shown("PvEBtn")) << "the sub-pages stay as they were";
    ui().setPage("Puzzle");
    Run(0.3f);
    // Reads the sub-page's own flag, which holds whether or not the Menu page above it is on
    // screen; Shown would mix the two.
    EXPECT_TRUE(app().find("Canvas/Home/Pages/Menu/Menu")->activeSelf())
        << "the Puzzle page shows the sub-page Menu too";
}

TEST_F(HomeTest, FooterButtonsSoundAsTheirNumberSays) {
    Launch();
    Node& bar = app().sceneRoot().addChild("Bar");
    auto& page = bar.addComponent<Game>();
    // Five buttons are made so that the highest number used below, 4, has an entry of its own.
    for (int i = 0; i < 5; ++i) page.btn.push_back(&bar.addChild("B" + std::to_string(i)));
    struct Case {
        int button;
        int sound;  // -1: none
    };
    // Button 0 plays sound 0, button 3 plays sound 10 and button 4 is silent. For button 3 the
    // total must be 1 and counter 10 must be 1, which together rule out a second sound beside the
    // right one.
    for (const Case c : {Case{0, 0}, Case{3, 10}, Case{4, -1}}) {
        // Cleared in every round, as the counters would otherwise carry over from the button
        // before.
        SoundManager::Instance().PlayCount.fill(0);
        page.Btn(c.button);
        EXPECT_EQ(SoundManager::Instance().TotalPlays(), c.sound < 0 ? 0 : 1) << c.button;
        if (c.sound >= 0) {
            EXPECT_EQ(SoundManager::Instance().PlayCount[c.sound], 1) << c.button;
        }
    }
}

TEST_F(HomeTest, ScriptsDriveTheScreensByNodeNames) {
    Launch();
    std::ostringstream out, err;
    ScriptRunner runner(app(), std::filesystem::temp_directory_path(), out, err);
    // A script that runs through returns 0 and one with a failing step returns 1. The runner
    // writes its complaint to the error stream, which is why that text is printed when a check
    // fails.
    EXPECT_EQ(runner.runText("tap PvEBtn\nwait 0.8\nexpect-active Canvas/Panels/VsAiWindow true\n"
                             "tap VsAiWindow/Obj/CloseBtn\nwait 0.5\n"
                             "expect-active Canvas/Panels/VsAiWindow false\n"),
              0)
        << err.str();
    EXPECT_EQ(runner.runText("tap Nowhere\n"), 1);
    EXPECT_NE(err.str().find("no active node Nowhere"), std::string::npos) << err.str();
}

TEST_F(HomeTest, LoadingPanelSpinsWhileShown) {
    Launch();
    PanelUIMng::Instance()->Show(PanelType::LoadingPanel);
    Node& icon = *app().find("Canvas/Panels/LoadingPanel/LoadingIcon");
    EXPECT_TRUE(icon.activeInHierarchy());
    Run(0.25f);
    // A quarter turn in 0.25 s, which is one full turn per second in the negative direction. The 2
    // degrees of tolerance are less than the 6 degrees turned in one frame of 1/60 s.
    EXPECT_NEAR(icon.localRotation, -90, 2);
    PanelUIMng::Instance()->Hide(PanelType::LoadingPanel);
    Run(0.25f);
    EXPECT_FALSE(icon.activeInHierarchy());
    // Had the turn gone on after hiding, this second 0.25 s would have added another quarter turn.
    EXPECT_NEAR(icon.localRotation, -90, 2) << "hiding stops the turn";
}

TEST_F(HomeTest, HomeBackgroundFollowsTheBoardsPicture) {
    // Stored before the launch, so both pictures have to come from the saved choice; picture 4 is
    // set later because it differs from this one.
    PreferenceStore::instance().setInt("Bg", 2);
    Launch();
    BoardUIMng& board = *BoardUIMng::Instance();
    EXPECT_EQ(ui().gameBg->sprite.name, board.View().nodes().GameBg->sprite.name);
    const std::string before = ui().gameBg->sprite.name;
    board.setGameBg(4);
    app().step(1.0f / 60);
    EXPECT_NE(ui().gameBg->sprite.name, before);
    EXPECT_EQ(ui().gameBg->sprite.name, board.View().nodes().GameBg->sprite.name);
}

TEST_F(HomeTest, ALaunchThatStaysOnTheHomeScreenSetsTheDayMark) {
    // Without this precondition the last check would prove nothing, as the mark could have been
    // left by an earlier test.
    ASSERT_EQ(GameData::Instance().OpenDateTime, MinDateTime);
    Launch();
    // The board is inactive, so the mark cannot depend on the board having been shown.
    EXPECT_FALSE(BoardUIMng::Instance()->node().activeInHierarchy());
    EXPECT_NE(GameData::Instance().OpenDateTime, MinDateTime);
}

TEST_F(HomeTest, TheClockStartsWhenTheOverlayHasGoneAndTheHomeScreenNeverShowsInBetween) {
    Launch();
    Tap("PvEBtn");
    Run(0.8f);
    Tap("Timer2");
    Tap("PlayBtn");
    Node& overlay = *app().find("Canvas/Loading");
    Node& home = *app().find("Canvas/Home/Pages/Menu");
    bool boardSeen = false;
    // Steps frame by frame, because a fault lasting a single frame would slip through one long
    // run. The limit of 600 frames is ten seconds, after which an overlay that never goes fails
    // the assertion below.
    for (int frame = 0; frame < 600 && overlay.activeSelf(); ++frame) {
        app().step(1.0f / 60);
        if (BoardUIMng::Instance()->node().activeInHierarchy()) boardSeen = true;
        // From the first frame with the board on screen the home page must stay hidden, also while
        // the overlay still covers both.
        if (boardSeen) {
            EXPECT_FALSE(home.activeInHierarchy()) << "frame " << frame;
        }
    }
    ASSERT_FALSE(overlay.activeSelf());
    // The clock starts at 300 s, and at most 1/30 s, two frames, may be gone by the time the loop
    // sees the overlay vanish.
    EXPECT_GE(GameData::Instance().Timer1.load(), 300.0f - 1.0f / 30) << "lost under the overlay";
    Run(1);
    EXPECT_LT(GameData::Instance().Timer1.load(), 300.0f) << "and runs once it has gone";
}
