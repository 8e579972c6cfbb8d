// A puzzle from the home screen with the keyboard alone, as the desktop window plays it:
// Tab and Enter through the home page, the map and the level's window, the move typed into
// the move box, the result's window taking the focus.
#include <SDL.h>

#include "../screens/HomeFixture.h"
#include "platform/access/Access.h"
#include "platform/access/KeyboardFocus.h"

using namespace platform;

namespace {

class KeyboardPuzzleTest : public HomeTest {
protected:
    void Key(int code, bool shift = false) {
        app().input().pushKeyHit({code, shift});
        app().step(1.0f / 60);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            app().input().pushKeyHit({std::tolower(static_cast<unsigned char>(c)),
                                      std::isupper(static_cast<unsigned char>(c)) != 0});
            app().input().pushTyped(std::string(1, c));
            app().step(1.0f / 60);
        }
    }
    // Tabs until the control of that name has the focus; false when it never does.
    bool TabTo(KeyboardFocus& focus, const std::string& name) {
        for (int i = 0; i < 30 && focus.focusName() != name; ++i) Key(SDLK_TAB);
        return focus.focusName() == name;
    }
};

TEST_F(KeyboardPuzzleTest, TheFirstPuzzleIsStartedAndSolvedWithKeysAlone) {
    Launch();
    KeyboardFocus& focus = KeyboardFocus::Attach(app().persistentRoot());
    Run(0.5f);
    ASSERT_TRUE(TabTo(focus, "Puzzles"));
    Key(SDLK_RETURN);
    Run(2);
    EXPECT_EQ(Access::instance().heading(), "Puzzles");
    ASSERT_TRUE(TabTo(focus, "1"));
    Key(SDLK_RETURN);
    Run(2);
    EXPECT_EQ(Access::instance().heading(), "Level : 1");
    ASSERT_TRUE(TabTo(focus, "Play"));
    Key(SDLK_RETURN);
    Run(5);
    EXPECT_EQ(focus.focusName(), "board") << "the board takes the focus when it comes";
    Type("/Qxg8");
    Key(SDLK_RETURN);
    Run(4);
    EXPECT_EQ(Access::instance().heading(), "Challenge Completed !");
    EXPECT_EQ(focus.focusName(), Access::instance().controls().front().name);
}

}  // namespace
