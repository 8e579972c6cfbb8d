// Every panel and window of the scene opens by its class through the panel manager, holds the
// focus while open (nothing under it can be reached, the keyboard lands on its own controls),
// and the back key closes the topmost one again and hands the focus back.
#include <SDL.h>

#include <set>
#include <string>

#include "HomeFixture.h"
#include "board/WinPanel.h"
#include "platform/access/Access.h"
#include "platform/access/KeyboardFocus.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "screens/SettingsWindow.h"
#include "screens/VsAiWindow.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

PanelUIMng& panels() {
    return *PanelUIMng::Instance();
}

bool Within(const Node* node, const Node& root) {
    for (; node; node = node->parent())
        if (node == &root) return true;
    return false;
}

class WindowFamilyTest : public HomeTest {
protected:
    // Opens every window under `place` whose place is on screen now, skipping `apart`; returns
    // their names. Controls under `beside` may stay in reach.
    std::set<std::string> Walk(const Node& place, const std::set<std::string>& apart,
                               const Node* beside = nullptr) {
        std::set<std::string> walked;
        for (BasePanel* window : panels().Windows()) {
            const std::string name = window->node().name();
            // A window inside another (the result panel's frame, the statistics figures) or on
            // a page not shown opens with what holds it.
            if (!window->node().parent()->activeInHierarchy() || apart.count(name) ||
                !Within(&window->node(), place))
                continue;
            SCOPED_TRACE(name);
            window->Open();
            Run(1.0f);
            EXPECT_TRUE(window->node().activeInHierarchy()) << "opens";
            ExpectFocusWithin(window->node(), true, beside);
            app().input().pushKey(Key::Back);
            Run(1.0f);
            EXPECT_FALSE(window->node().activeInHierarchy()) << "closes on the back key";
            ExpectFocusWithin(window->node(), false, beside);
            walked.insert(name);
        }
        return walked;
    }

    // Open: every control a tap or the keyboard reaches is the window's, and Tab lands on one.
    // Closed: the screen under it has them all back.
    void ExpectFocusWithin(const Node& window, bool open, const Node* beside) {
        Access& access = Access::instance();
        access.describe(app());
        ASSERT_FALSE(access.controls().empty()) << "something to reach";
        std::set<std::string> names;
        for (const Access::Control& control : access.controls()) {
            if (beside && Within(control.node, *beside)) continue;
            EXPECT_EQ(Within(control.node, window), open) << control.name;
            names.insert(control.name);
        }
        if (!open) return;
        app().input().pushKeyHit({SDLK_TAB, false});
        Run(0.1f);
        EXPECT_TRUE(names.count(focus->focusName())) << "keyboard on " << focus->focusName();
    }

    void LaunchWithKeyboard() {
        Launch();
        focus = &KeyboardFocus::Attach(app().persistentRoot());
        Run(0.5f);
    }

    KeyboardFocus* focus = nullptr;
};

}  // namespace

TEST_F(WindowFamilyTest, EveryWindowOpensHoldsTheFocusAndTheBackKeyClosesIt) {
    LaunchWithKeyboard();
    // Not closed by the back key, by design: the new-game choices are a record, the game menu
    // opens over the board only, and the loading overlay goes by itself.
    const Node& canvas = *app().find("Canvas");
    std::set<std::string> walked = Walk(canvas, {"StartPanel", "GameMenuPanel", "LoadingPanel"});
    // The puzzle page's own list covers the page; the footer beside it stays in reach.
    Tap("FooterPuzzle");
    Run(1.0f);
    walked.merge(Walk(Find("Puzzle"), {}, &Find("Footer")));
    Tap("FooterMenu");
    Run(1.0f);
    // Over a running game the board's own panels are in reach too.
    Tap("PvPBtn");
    Run(0.8f);
    Tap("PlayBtn");
    Run(OverlayTime);
    walked.merge(Walk(canvas, {"StartPanel", "LoadingPanel"}));
    // The result panel's frame is a window of its own inside it: it opens and closes with it.
    panels().Open<WinPanel>();
    Run(1.0f);
    EXPECT_TRUE(Shown("GameOverWindow"));
    app().input().pushKey(Key::Back);
    Run(1.0f);
    EXPECT_FALSE(Shown("GameOverWindow"));
    EXPECT_FALSE(Shown("WinPanel"));
    for (const char* name :
         {"SettingsWindow", "ThemeWindow", "StatisticsWindow", "VsAiWindow", "VsPlayerWindow",
          "NewGameWindow", "RatingWindow", "PlayWindow", "ChallengePanel", "HistoryWindow",
          "RulesWindow", "ConfirmPanel", "AlertPanel", "WinPanel", "AskPanel", "PromotionPanel",
          "MorePanel", "GameMenuPanel"})
        EXPECT_TRUE(walked.count(name)) << name << " is one of the family";
}

// Open<T> finds the window of that class and opens it the way its home button does.
TEST_F(WindowFamilyTest, OpenByClassIsTheHomeButtonsWay) {
    Launch();
    panels().Open<SettingsWindow>();
    Run(1.0f);
    EXPECT_TRUE(Shown("SettingsWindow"));
    panels().Close<SettingsWindow>();
    Run(1.0f);
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_EQ(&panels().Find<VsAiWindow>()->node(), app().find("Canvas/Panels/VsAiWindow"));
}
