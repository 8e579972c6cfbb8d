// The text field: what the keyboard does at the caret (several bytes a character included), the
// window shown of a long text, Enter in a one-line and a multi-line field, paste, clear, and the
// keyboard held from the game's own keys while the field has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "ui/TextField.h"

using namespace platform;

namespace {

// Drives one field through the app's input queue, running a frame after each event so the field
// has handled it before the next check. The callbacks only record, so a test can compare what was
// reported with what the field holds.
class TextFieldTest : public HeadlessTest {
protected:
    TextField& Make(bool multiLine, platform::Vec2 size = {600, 60}) {
        TextField& field =
            TextField::Build(*canvasNode, "Field", {0, 0}, size, {24, multiLine, "Type here"});
        field.onChange = [this](const std::string& text) { changes.push_back(text); };
        field.onSubmit = [this] { ++submits; };
        return field;
    }
    // Press and release go in separate frames, both at the node's position as it was before the
    // press.
    void Tap(const char* path) {
        const Vec2 at = app->find(path)->position();
        app->input().pushPointer(Input::PointerPhase::Down, at);
        frames(1);
        app->input().pushPointer(Input::PointerPhase::Up, at);
        frames(1);
    }
    void Key(int code, bool ctrl = false) {
        app->input().pushKeyHit({code, false, ctrl});
        frames(1);
    }
    void Type(const std::string& text) {
        app->input().pushTyped(text);
        frames(1);
    }

    std::vector<std::string> changes;
    int submits = 0;
};

TEST_F(TextFieldTest, ATapTakesTheKeyboardAndTheKeysEditAtTheCaret) {
    TextField& field = Make(false);
    Type("ignored");
    EXPECT_EQ(field.Value(), "") << "no key reaches a field without the focus";
    Tap("Canvas/Field");
    ASSERT_TRUE(field.Focused());
    EXPECT_TRUE(app->input().textEditing);
    Type("Kf3");
    // Two steps left from the end of "Kf3" leave the caret between K and f, where the next
    // character must land.
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    Type("\xC3\xA9");  // é: two bytes, one character
    // The literal is split because a hex escape takes every hex digit after it: "\xA9f3" would be
    // read as one escape.
    EXPECT_EQ(field.Value(),
              "K\xC3\xA9"
              "f3");
    // One Backspace has to take both bytes; removing a single byte would leave broken UTF-8.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.Value(), "Kf3");
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field.Value(), "f3");
    Key(KeyCode::End);
    Type("\tx\x01");  // a tab is a space, other control characters go
    EXPECT_EQ(field.Value(), "f3 x");
    // The bar marks the caret and belongs to the shown text only, so it is absent from Value() and
    // goes with the focus.
    EXPECT_EQ(field.Shown(), "f3 x|");
    EXPECT_EQ(changes.back(), "f3 x");
    Key(KeyCode::Escape);
    EXPECT_FALSE(field.Focused());
    EXPECT_FALSE(app->input().textEditing) << "the game's keys are its own again";
    EXPECT_EQ(field.Shown(), "f3 x");
}

TEST_F(TextFieldTest, EnterSendsALineAndStartsANewOneInAMultiLineField) {
    struct Case {
        bool multiLine;
        std::string value;
        int submits;
    };
    for (const Case& c : {Case{false, "e4", 1}, Case{true, "e4\n", 0}}) {
        changes.clear();
        submits = 0;
        TextField& field = Make(c.multiLine);
        field.Focus();
        Type("e4");
        Key(KeyCode::Return);
        EXPECT_EQ(field.Value(), c.value) << c.multiLine;
        EXPECT_EQ(submits, c.submits) << c.multiLine;
        // Both rounds name their node "Field", so the first has to be gone before the second is
        // looked up by that name.
        canvasNode->find("Field")->destroy();
        frames(1);
    }
}

TEST_F(TextFieldTest, PasteAndClearAndALineBreakInAOneLineField) {
    TextField& field = Make(false);
    field.Focus();
    // The two characters of "\r\n" must become one space, not two.
    app->device().setClipboardText("1. e4\r\ne5");
    Key('v', true);
    EXPECT_EQ(field.Value(), "1. e4 e5") << "one line keeps no line break";
    EXPECT_TRUE(app->find("Canvas/Field/ClearBtn")->activeSelf());
    Tap("Canvas/Field/ClearBtn");
    EXPECT_EQ(field.Value(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_FALSE(app->find("Canvas/Field/ClearBtn")->activeSelf());
}

TEST_F(TextFieldTest, ALongTextShowsTheWindowAroundTheCaret) {
    // At half the default width the 59-character FEN does not fit, which forces the window.
    TextField& field = Make(false, {300, 60});
    const std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    field.SetValue(fen);
    field.Focus();
    const std::string end = field.Shown();
    // The caret stands at the end after Focus, so the cut falls on the left side.
    EXPECT_TRUE(end.starts_with("\u2026")) << end;
    EXPECT_TRUE(end.ends_with("e3 0 1|")) << end;
    // The step is longer than the text, so this also checks that the caret stops at 0.
    field.MoveCaret(-100);
    EXPECT_EQ(field.Caret(), 0u);
    const std::string start = field.Shown();
    EXPECT_TRUE(start.starts_with("|rnbqkbnr")) << start;
    EXPECT_TRUE(start.ends_with("\u2026")) << start;
    // Sizes are in bytes: the bar takes 1 and the ellipsis 3, so passing means at least five
    // characters are hidden.
    EXPECT_LT(start.size(), fen.size());
    EXPECT_TRUE(changes.empty()) << "SetValue is the program's, not the player's";
}

}  // namespace
