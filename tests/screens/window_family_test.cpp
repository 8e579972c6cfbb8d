// Every panel and window of the scene opens by its class through the panel manager, and the
// back key closes the topmost one again.
#include <set>
#include <string>
#include <typeinfo>

#include "HomeFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "screens/SettingsWindow.h"
#include "screens/StatisticsWindow.h"
#include "screens/ThemeWindow.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

PanelUIMng& panels() {
    return *PanelUIMng::Instance();
}

bool Open(const BasePanel& window) {
    return window.node().activeInHierarchy();
}

}  // namespace

TEST_F(HomeTest, EveryWindowOpensAndTheBackKeyClosesIt) {
    Launch();
    // Not closed by the back key, by design: the new-game choices are a record, the game menu
    // opens over the board only, and the loading overlay goes by itself.
    const std::set<std::string> apart = {"StartPanel", "GameMenuPanel", "LoadingPanel"};
    std::set<std::string> walked;
    for (BasePanel* window : panels().Windows()) {
        const std::string name = window->node().name();
        // The board page's own panels open with the board; their tests are the board's.
        if (!window->node().parent()->activeInHierarchy() || apart.count(name)) continue;
        window->Open();
        Run(1.0f);
        EXPECT_TRUE(Open(*window)) << name << " opens";
        app().input().pushKey(Key::Back);
        Run(1.0f);
        EXPECT_FALSE(Open(*window)) << name << " closes on the back key";
        walked.insert(name);
    }
    for (const char* name : {"SettingsWindow", "ThemeWindow", "StatisticsWindow", "VsAiWindow",
                             "VsPlayerWindow", "NewGameWindow", "RatingWindow", "PlayWindow",
                             "PromotionPanel", "MorePanel", "ConfirmPanel", "AlertPanel"})
        EXPECT_TRUE(walked.count(name)) << name << " is one of the family";
}

// Open<T> finds the window of that class and opens it the way its home button does.
TEST_F(HomeTest, OpenByClassIsTheHomeButtonsWay) {
    Launch();
    panels().Open<SettingsWindow>();
    Run(1.0f);
    EXPECT_TRUE(Shown("SettingsWindow"));
    panels().Close<SettingsWindow>();
    Run(1.0f);
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_EQ(&panels().Find<VsAiWindow>()->node(), app().find("Canvas/Panels/VsAiWindow"));
}
