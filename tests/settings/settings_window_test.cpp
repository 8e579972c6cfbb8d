/*
 * Tests the settings window over a running game: how it opens and closes, and how its choices
 * reach the board, the sound and the stored settings. Most tests open it with the board's own
 * button, tap controls by node name and compare the window's pictures with the game's data.
 * Restarts go through Relaunch, after which the window and the board are looked up again, since
 * the old scene is gone.
 */
#include <filesystem>
#include <string>

#include "ScreensFixture.h"
#include "board/BoardUIMng.h"
#include "board/PieceUI.h"
#include "board/ScreenSeams.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "screens/SettingsWindow.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

class SettingsWindowTest : public ScreensTest {
protected:
    SettingsWindow& window() { return *PanelUIMng::Instance()->Find<SettingsWindow>(); }
    void Open() {
        Tap("SettingBtn");
        Run(1);
    }
    // A toggle's state is judged by its picture, so this checks what the player sees and not the
    // value behind it.
    bool ToggleShowsOn(Image* toggle) {
        return toggle->sprite.texture == window().toggleOn->texture;
    }
    // The picture a white pawn on the board shows now.
    std::string PawnPicture() {
        // The first white pawn still in the game speaks for the rest. Empty places are skipped,
        // and the 2D or 3D image is read depending on the theme in force.
        for (PieceUI* view : BoardUIMng::Instance()->PieceArr)
            if (view && view->InGame && view->pieceType == 'p' && view->IsWhite) {
                Image* shown = GameData::Instance().IsTheme3D() ? view->image3D : view->image2D;
                return std::filesystem::path(shown->sprite.name).filename().string();
            }
        return "";
    }
    // The mark is moved by making it a child of the chosen option, so its parent tells which
    // option is selected.
    Node* SelectedOption() { return window().Selected->parent(); }
};

TEST_F(SettingsWindowTest, TheBoardsSettingsButtonOpensTheWindowWithTheStoredValues) {
    Open();
    EXPECT_TRUE(IsShown("SettingsWindow"));
    EXPECT_TRUE(ToggleShowsOn(window().soundToggle));
    EXPECT_TRUE(ToggleShowsOn(window().moveTipsToggle));
    EXPECT_TRUE(ToggleShowsOn(window().coordinatesToggle));
    EXPECT_EQ(SelectedOption(), &Active("Piece1"));
    // A game is on screen, so the way home is offered.
    EXPECT_TRUE(IsShown("HomeBtn"));
    Tap("CloseBtn");
    Run(0.5f);
    EXPECT_FALSE(IsShown("SettingsWindow"));
}

TEST_F(SettingsWindowTest, ChoicesChangeTheGameAreStoredAndSurviveARestart) {
    Open();
    Tap("SoundToggle");
    Tap("MoveTipsToggle");
    Tap("CoordinatesToggle");
    Tap("Piece4");
    GameData& data = GameData::Instance();
    EXPECT_FALSE(data.SoundOn);
    EXPECT_FALSE(data.MoveTips);
    EXPECT_EQ(data.Theme, 4);
    EXPECT_EQ(PawnPicture(), "4_wP@2x.png");
    EXPECT_FALSE(ToggleShowsOn(window().soundToggle));
    EXPECT_EQ(SelectedOption(), &Active("Piece4"));

    // The first restart proves that the changed values were saved; the second, further down,
    // proves that they can be changed back and saved again.
    Relaunch();
    EXPECT_FALSE(GameData::Instance().SoundOn);
    EXPECT_FALSE(GameData::Instance().MoveTips);
    EXPECT_EQ(GameData::Instance().Theme, 4);
    EXPECT_EQ(PawnPicture(), "4_wP@2x.png");
    Open();
    EXPECT_FALSE(ToggleShowsOn(window().soundToggle));
    EXPECT_FALSE(ToggleShowsOn(window().moveTipsToggle));
    EXPECT_FALSE(ToggleShowsOn(window().coordinatesToggle));
    EXPECT_EQ(SelectedOption(), &Active("Piece4"));

    Tap("Piece1");
    Tap("SoundToggle");
    Relaunch();
    EXPECT_EQ(GameData::Instance().Theme, 1);
    EXPECT_TRUE(GameData::Instance().SoundOn);
    EXPECT_EQ(PawnPicture(), "1_wP@2x.png");
}

TEST_F(SettingsWindowTest, TheSoundSwitchClicksOnlyWhenItTurnsTheSoundOn) {
    Open();
    // Counted from here because opening the window may already have clicked. With n clicks so far,
    // switching off leaves n and switching on again gives n + 1.
    const int clicks = SoundManager::Instance().PlayCount[0];
    Tap("SoundToggle");
    EXPECT_EQ(SoundManager::Instance().PlayCount[0], clicks);
    Tap("SoundToggle");
    EXPECT_EQ(SoundManager::Instance().PlayCount[0], clicks + 1);
}

TEST_F(SettingsWindowTest, ATapBesideTheCardClosesTheWindow) {
    Open();
    // The board's own settings button lies beside the card, under the backdrop.
    Tap("SettingBtn");
    Run(1);
    EXPECT_FALSE(IsShown("SettingsWindow")) << "closed, and not opened again from beneath";
}

TEST_F(SettingsWindowTest, ThemesTwoAndThreeMarkTheStandingOption) {
    for (int theme : {2, 3}) {
        GameData::Instance().Theme = theme;
        // Opened anew for each theme so that the mark is placed again; it is in place as soon as
        // Open returns, hence no frames run in between.
        window().Open();
        EXPECT_EQ(SelectedOption(), window().Piece[1]) << theme;
    }
    // Option 0 stores theme 1, as themes are numbered from 1.
    window().setPiece(0);
    EXPECT_EQ(SavePackage::instance().load("Theme", 0), 1);
}

TEST_F(SettingsWindowTest, TheHomeButtonClosesTheWindowAndGoesHome) {
    int homes = 0;
    // Counts the requests to go home in place of carrying them out, so a button that fires twice
    // would show as 2.
    ScreenSeams::hooks.ShowHome = [&homes] { ++homes; };
    Open();
    Tap("HomeBtn");
    Run(0.5f);
    EXPECT_EQ(homes, 1);
    EXPECT_FALSE(IsShown("SettingsWindow"));
}

TEST_F(SettingsWindowTest, WithoutAGameOnScreenTheWayHomeIsNotOffered) {
    // Hiding the board stands for having no game on screen. It must happen before the window
    // opens, which is when the buttons are laid out.
    BoardUIMng::Instance()->node().setActive(false);
    window().Open();
    Run(1);
    EXPECT_FALSE(IsShown("HomeBtn"));
    const Node& close = *window().Button(0);
    EXPECT_TRUE(close.activeInHierarchy());
    // With the home button gone, the close button takes the middle at x 0.
    EXPECT_EQ(close.anchoredPosition.x, 0);
}

}  // namespace
