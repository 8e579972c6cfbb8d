// The puzzle map on the home screen's Puzzle page: a level played from it behind the loading
// overlay, and the way back after it is solved.
#include "../screens/HomeFixture.h"
#include "LevelCheck.h"
#include "board/BoardUIMng.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceLoader.h"
#include "platform/base/SavePackage.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "puzzles/Flag.h"
#include "puzzles/PlayWindow.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleMode.h"
#include "rules/ChessMng.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "state/GameData.h"

using namespace platform;

namespace {

// The position is copied by FEN into a separate ChessMng, so the search never moves a piece in the
// live game. Anything but exactly one mating move gives an empty string, which the caller's length
// check turns into a failure.
std::string KeyMove() {
    ChessMng scratch;
    scratch.GameStart(ChessMng::Instance().GenerateFEN());
    const auto keys = puzzles::MateSolver(scratch).KeyMoves(1);
    return keys.size() == 1 ? uci_tools::UciText(keys[0]) : "";
}

}  // namespace

class NextTest : public HomeTest {
protected:
    // Level 1 from the map, solved by its key move; the result panel is up.
    void SolveLevelOne() {
        // A failed ASSERT in this helper ends the helper alone; the test that called it runs on to
        // its own checks.
        Launch();
        Tap("FooterPuzzle");
        Run(1.0f);
        ASSERT_TRUE(Shown("MapLevel1"));
        Tap("MapLevel1");
        Run(1.0f);
        Tap("PuzzlePlayBtn");
        Run(OverlayTime + 1);
        // Files count from 0 and levels from 1, so level 1 is file 0. The wait before this
        // outlasts the loading overlay, as the squares can be tapped only once the board is
        // uncovered.
        ASSERT_EQ(ChessMng::Instance().GenerateFEN(), *ResourceLoader().loadText("PuzzleLevels/0"));
        const std::string key = KeyMove();
        // Four characters are a start and a target square, such as "e2e4", which the two taps
        // below split in half. A promotion has a fifth character and would need a further choice.
        ASSERT_EQ(key.size(), 4u);
        TapSquare(key.substr(0, 2));
        TapSquare(key.substr(2, 2));
        Run(1.5f);
    }
};

TEST_F(NextTest, ALevelPlaysFromThePuzzlePageBehindTheOverlay) {
    SolveLevelOne();
    EXPECT_EQ(ui().gameType, UIManager::GameType::PuzzleMode);
    // The default is a different mode, so a value that was never saved fails the check.
    EXPECT_EQ(SavePackage::instance().load("GameType", UIManager::GameType::SimpleMode),
              UIManager::GameType::PuzzleMode);
    EXPECT_EQ(ui().puzzleModeLevel, 1);
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_FALSE(AdManager::Instance()->isFirstTime) << "the start asked for an interstitial";
    EXPECT_FALSE(Shown("MapLevel1")) << "the board is on screen";
    EXPECT_TRUE(Shown("NewGameBtn")) << "the result panel offers Next";
}

TEST_F(NextTest, NextOpensTheNextLevelsWindowOnTheBoardAndPlaysItAtOnce) {
    SolveLevelOne();
    Tap("NewGameBtn");
    Run(1.0f);
    EXPECT_EQ(PreferenceStore::instance().getInt("ReachedLevel", -1), 2);
    ASSERT_TRUE(Shown("PuzzlePlayBtn")) << "the window of level 2";
    EXPECT_EQ(Find("PlayWindow").getComponent<PlayWindow>()->levelNumb, 2);
    // The board is already up, so neither Next nor the Play that follows may bring the overlay
    // back.
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_FALSE(Shown("MapLevel2")) << "no way round the map";
    Tap("PuzzlePlayBtn");
    Run(1.0f);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), *ResourceLoader().loadText("PuzzleLevels/1"));
    EXPECT_EQ(ui().puzzleModeLevel, 2);
    const std::string& title = BoardUIMng::Instance()->View().nodes().ComLevel->text();
    // Searching backwards from position 0 can match only at the very start. The space after the 2
    // keeps "Puzzle 20" from passing.
    EXPECT_EQ(title.rfind("Puzzle 2 ", 0), 0u) << title;
}

TEST_F(NextTest, ClosingTheNextLevelsWindowLeavesForTheMap) {
    SolveLevelOne();
    Tap("NewGameBtn");
    Run(1.0f);
    ASSERT_TRUE(Shown("PuzzlePlayBtn"));
    app().input().pushKey(Key::Back);
    // Leaving the board for the map is given the overlay's full time, unlike the step to the next
    // level.
    Run(OverlayTime + 1);
    EXPECT_FALSE(Shown("PuzzlePlayBtn"));
    EXPECT_EQ(ui().puzzleModeReachedLevel, 2);
    ASSERT_TRUE(Shown("MapLevel2"));
    // The flag is moved by giving it a new parent, so its parent tells which level it marks.
    EXPECT_EQ(PuzzleMode::Instance()->flag->node().parent(), &Find("MapLevel2"));
}

namespace {

bool PageShown(App& app, const char* page) {
    return app.find(std::string("Canvas/Home/Pages/") + page)->activeSelf();
}

// A press, a move in steps and a release, in window pixels from the screen's centre.
void Drag(App& app, Vec2 from, Vec2 to) {
    const Vec2 centre = app.find("Canvas/Home/HomeBg")->position();
    app.input().pushPointer(Input::PointerPhase::Down, centre + from);
    app.step(1.0f / 60);
    // Six steps with a frame each make the press a movement and not a jump. From 100 to -100 the
    // pointer passes about 67, 33, 0, -33 and -67, and it reaches the end before the release,
    // which adds no distance.
    for (int i = 1; i <= 6; ++i) {
        app.input().pushPointer(Input::PointerPhase::Move, centre + lerp(from, to, i / 6.0f));
        app.step(1.0f / 60);
    }
    app.input().pushPointer(Input::PointerPhase::Up, centre + to);
    app.step(1.0f / 60);
}

}  // namespace

TEST_F(HomeTest, ASwipeAcrossTheHomeScreenTurnsItsPagesAndStopsAtEitherEnd) {
    Launch();
    struct Case {
        Vec2 from, to;
        const char* shown;
    };
    // Window of 360 x 640: 100 pixels are 200 design units. The map scrolls up and down only.
    const Case cases[] = {
        {{100, 0}, {-100, 0}, "Puzzle"},  // to the left: the next page
        {{100, 0}, {-100, 0}, "Puzzle"},  // none past the last
        {{0, 100}, {0, -100}, "Puzzle"},  // up the map: it scrolls, the page stays
        {{-100, 0}, {100, 0}, "Menu"},    // to the right, over the map: the page before
        {{-100, 0}, {100, 0}, "Menu"},   {{-10, 0}, {10, 0}, "Menu"},  // too short to count
    };
    // The cases share one running app, and each starts on the page the one before left, so their
    // order matters. The wait outlasts the page slide, so the flag read is the settled one and the
    // next drag begins at rest.
    for (const Case& c : cases) {
        Drag(app(), c.from, c.to);
        Run(UIManager::PageSlide + 0.1f);
        EXPECT_TRUE(PageShown(app(), c.shown))
            << c.shown << " after " << c.from.x << "," << c.from.y;
    }
}

TEST_F(HomeTest, TheBackKeyOnTheChallengeListClosesItAndStaysOnThePuzzlePage) {
    Launch();
    Tap("FooterPuzzle");
    Run(1.0f);
    Tap("ChallengeBtn");
    Run(0.5f);
    ASSERT_TRUE(Shown("ChallengePanel"));
    app().input().pushKey(Key::Back);
    Run(1.0f);
    EXPECT_FALSE(Shown("ChallengePanel"));
    EXPECT_TRUE(PageShown(app(), "Puzzle"));
    // One press of Back must be used up by the list; if it went on to the page below, the Menu
    // page would show.
    EXPECT_FALSE(PageShown(app(), "Menu"));
}

TEST_F(HomeTest, TheBackKeyOnThePuzzlePageClosesItsWindowFirstThenTurnsToTheMenuPage) {
    Launch();
    Tap("FooterPuzzle");
    Run(1.0f);
    Tap("MapLevel1");
    Run(1.0f);
    ASSERT_TRUE(Shown("PuzzlePlayBtn"));
    app().input().pushKey(Key::Back);
    Run(1.0f);
    EXPECT_FALSE(Shown("PuzzlePlayBtn"));
    EXPECT_TRUE(PageShown(app(), "Puzzle"));
    // With the window gone, the same key now acts on the page itself.
    app().input().pushKey(Key::Back);
    Run(1.0f);
    EXPECT_TRUE(PageShown(app(), "Menu"));
    EXPECT_FALSE(PageShown(app(), "Puzzle"));
    // Turning back to the Menu page must not also raise the game menu, at any point since the
    // launch.
    EXPECT_FALSE(log.contains("Show : GameMenuPanel"));
}
