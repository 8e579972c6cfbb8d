// The board with the keyboard alone, as the desktop window plays it: the focus ring on the
// board, arrows and Enter for two taps, the move box for a typed move, a refused move that
// changes nothing, a window that takes the focus and gives it back.
#include <SDL.h>

#include "BoardFixture.h"
#include "platform/access/Access.h"
#include "platform/access/KeyboardFocus.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"

using namespace platform;

class KeyboardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        focus = &KeyboardFocus::Attach(app().persistentRoot());
        Run(1);
    }
    void Key(int code, bool shift = false) {
        app().input().pushKeyHit({code, shift});
        Frame();
    }
    void Type(const std::string& text) {
        for (char c : text) {
            app().input().pushKeyHit({std::tolower(static_cast<unsigned char>(c)),
                                      std::isupper(static_cast<unsigned char>(c)) != 0});
            app().input().pushTyped(std::string(1, c));
            Frame();
        }
    }
    std::string Fen() { return ChessMng::Instance().GenerateFEN(); }
    bool RingShown() { return app().find("Keyboard/FocusRing")->activeInHierarchy(); }

    KeyboardFocus* focus = nullptr;
};

TEST_F(KeyboardTest, ArrowsAndEnterOrATypedMovePlayOnTheBoard) {
    EXPECT_FALSE(RingShown()) << "nothing shows before the first key";
    Key(SDLK_TAB);
    EXPECT_EQ(focus->focusName(), "board");
    EXPECT_TRUE(RingShown());
    // The cursor starts on e2 from White's side: Enter selects, two ups and Enter move.
    Key(SDLK_RETURN);
    Key(SDLK_UP);
    Key(SDLK_UP);
    Key(SDLK_RETURN);
    Run(1);
    EXPECT_EQ(Fen().substr(0, 37), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/");
    // A refused move changes nothing; the box opens on the key that starts a move.
    Type("e4");
    EXPECT_TRUE(focus->moveBoxOpen());
    Key(SDLK_RETURN);
    Run(0.5f);
    EXPECT_FALSE(focus->moveBoxOpen());
    EXPECT_EQ(Fen().substr(0, 37), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/") << "e4 for Black";
    Type("/Nf6");
    Key(SDLK_RETURN);
    Run(1);
    EXPECT_EQ(Fen().substr(0, 8), "rnbqkb1r");
    EXPECT_EQ(focus->focusName(), "board");
}

TEST_F(KeyboardTest, TabGoesRoundTheControlsAndAWindowTakesTheFocus) {
    Key(SDLK_TAB);
    Key(SDLK_TAB);
    const std::string first = focus->focusName();
    EXPECT_EQ(first, Access::instance().controls().front().name);
    Key(SDLK_TAB, true);
    EXPECT_EQ(focus->focusName(), "board") << "Shift+Tab goes back";
    Key(SDLK_TAB);
    const std::string opener = focus->focusName();
    Key(SDLK_RETURN);  // the first control: the game's menu
    Run(1);
    const std::string board = Access::instance().board()->label();
    EXPECT_NE(Access::instance().heading(), board);
    EXPECT_EQ(focus->focusName(), Access::instance().controls().front().name)
        << "the window's first control has the focus";
    app().input().pushKey(platform::Key::Back);
    Run(1);
    EXPECT_EQ(Access::instance().heading(), board);
    EXPECT_EQ(focus->focusName(), opener) << "closing the window gives the focus back";
}
