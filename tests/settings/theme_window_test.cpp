/*
 * Opens the theme window, taps its tabs and options, and checks the effects of a choice: the
 * texture on the board screen, the value in PreferenceStore or GameData, and the parent that a
 * selection marker is moved to. A tab has to be opened before its options are tapped, since
 * options of a hidden tab take no input. Run calls between the steps give the tab tweens time to
 * finish, except where a test looks at one half way.
 */
#include <filesystem>
#include <string>

#include "ScreensFixture.h"
#include "board/BoardUIMng.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "screens/ThemeWindow.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

class ThemeWindowTest : public ScreensTest {
protected:
    ThemeWindow& window() { return *PanelUIMng::Instance()->Find<ThemeWindow>(); }
    void Open() {
        window().Open();
        Run(1.5f);
    }
    // The texture of a picture file of the board screen's lists.
    SDL_Texture* File(const std::string& path) {
        // Tests compare texture pointers, so this relies on getting the same texture when a path
        // is loaded again.
        return app().textures().loadFile(resourceRoot() / path)->texture;
    }
    SDL_Texture* BoardPicture() {
        return BoardUIMng::Instance()->View().nodes().Gameboard->sprite.texture;
    }
    SDL_Texture* Background() {
        return BoardUIMng::Instance()->View().nodes().GameBg->sprite.texture;
    }
};

TEST_F(ThemeWindowTest, ChoicesChangeTheBoardScreenAreStoredAndSurviveARestart) {
    Open();
    Tap("TabTable");
    Tap("Board3");
    Tap("TabBackground");
    Tap("Bg2");
    Tap("TabPieces");
    // Theme 4 is a standing set, so its sub-tab is chosen before Pieces4 is tapped.
    Tap("DimStanding");
    Run(0.3f);
    Tap("Pieces4");
    Run(0.5f);
    const BoardUIMng& board = *BoardUIMng::Instance();
    EXPECT_EQ(BoardPicture(), File(board.View().nodes().BoardSprite[3]));
    EXPECT_EQ(Background(), File(board.View().nodes().bgSprite[2]));
    EXPECT_EQ(GameData::Instance().Theme, 4);
    EXPECT_EQ(window().SelectedBoard->parent(), &Active("Board3"));
    EXPECT_EQ(window().SelectedPieces->parent(), &Active("Pieces4"));
    const Image& pawn = *window().Preview.back();
    EXPECT_EQ(std::filesystem::path(pawn.sprite.name).filename(), "4_wP@2x.png");
    EXPECT_EQ(pawn.node().sizeDelta.y, 2 * pawn.node().sizeDelta.x) << "standing figures are tall";

    Relaunch();
    // The fallback 0 differs from the tapped 3 and 2, so a choice that was not stored would fail
    // here.
    EXPECT_EQ(PreferenceStore::instance().getInt("Board", 0), 3);
    EXPECT_EQ(PreferenceStore::instance().getInt("Bg", 0), 2);
    EXPECT_EQ(GameData::Instance().Theme, 4);
    const BoardUIMng& again = *BoardUIMng::Instance();
    EXPECT_EQ(BoardPicture(), File(again.View().nodes().BoardSprite[3]));
    EXPECT_EQ(Background(), File(again.View().nodes().bgSprite[2]));
    Open();
    EXPECT_EQ(window().SelectedBg->parent(), window().Bg[2]);
    EXPECT_EQ(window().SelectedBoard->parent(), window().Board[3]);
    // The standing theme opens its own sub-tab.
    EXPECT_EQ(window().SelectedDim->parent(), window().dimTransf[1]);
}

TEST_F(ThemeWindowTest, TabsMoveTheHighlightTweenItsCornersAndOnlyTheChosenTakesInput) {
    struct Case {
        const char* tab;
        int index;
        Vec4 radii;
    };
    // Radii run top left, top right, bottom right, bottom left. Going from Pieces to Background
    // moves the 30 from the bottom right to the bottom left corner, so the half-way sum stays
    // above 0 while neither corner has its final value.
    const Case cases[] = {{"Table", 1, {0, 0, 30, 0}},
                          {"Pieces", 2, {0, 0, 30, 0}},
                          {"Background", 0, {0, 0, 0, 30}}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        window().setTab(c.tab);
        Run(0.15f);
        const RoundedRect& r = *window().Selected;
        // Half way the corners are between their old and new radii.
        EXPECT_GT(r.bottomLeft + r.bottomRight, 0.0f);
        // 0.15 plus 0.2 is past the end of the tween, so exact radii can be compared.
        Run(0.2f);
        EXPECT_EQ((Vec4{r.topLeft, r.topRight, r.bottomRight, r.bottomLeft}), c.radii);
        EXPECT_EQ(window().Selected->node().parent(), window().BarTransf[c.index]);
        EXPECT_EQ(window().Selected->node().siblingIndex(), 0);
        EXPECT_NEAR(window().Selected->node().localPosition().x, 0, 0.01f);
        for (int i = 0; i < 3; ++i) {
            const bool chosen = i == c.index;
            EXPECT_EQ(window().TabCont[i]->alpha, chosen ? 1.0f : 0.0f) << i;
            EXPECT_EQ(window().TabCont[i]->interactable, chosen) << i;
            EXPECT_EQ(window().tabTxt[i]->color,
                      chosen ? Color::white() : Color(0.5f, 0.5f, 0.5f, 1))
                << i;
        }
    }
}

TEST_F(ThemeWindowTest, AnUnknownTabChangesNoTab) {
    Open();
    window().setTab("Table");
    Run(0.5f);
    // Puts the highlight out of order on purpose: the unknown name must still return it to first
    // place while leaving the chosen tab as it was.
    window().Selected->node().setAsLastSibling();
    window().setTab("Other");
    Run(0.5f);
    EXPECT_EQ(window().Selected->node().parent(), window().BarTransf[1]);
    EXPECT_EQ(window().Selected->node().siblingIndex(), 0);
    EXPECT_EQ(window().TabCont[1]->alpha, 1.0f);
    EXPECT_EQ(window().TabCont[0]->alpha, 0.0f);
}

TEST_F(ThemeWindowTest, AHiddenTabsOptionsCannotBeTapped) {
    Open();
    Tap("TabTable");
    Run(0.5f);
    // Board 2 is set first so that tapping Board0 is a real change. The fallback -1 below tells a
    // stored 0 from a missing value.
    window().setGameBoard(2);
    // The hidden piece choices lie over this board choice, the hidden backgrounds under it.
    Tap("Board0");
    EXPECT_EQ(PreferenceStore::instance().getInt("Board", -1), 0);
    EXPECT_EQ(GameData::Instance().Theme, 1);
    Tap("Bg4");
    EXPECT_EQ(PreferenceStore::instance().getInt("Bg", 0), 0);
}

}  // namespace

// Theme 2 is only set in memory here. The tap has to move on to 3 and store it, or the relaunch
// would not bring 3 back.
TEST_F(ThemeWindowTest, TheBoardsThemeButtonStoresTheNextTheme) {
    GameData::Instance().Theme = 2;
    Tap("ThemeBtn");
    Run(0.3f);
    EXPECT_EQ(GameData::Instance().Theme, 3);
    Relaunch();
    EXPECT_EQ(GameData::Instance().Theme, 3);
}
