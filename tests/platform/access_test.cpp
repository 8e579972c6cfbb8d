// The screen as the accessible layer and the keyboard read it: reachable buttons by their
// texts in reading order, the window's title, a window hiding what lies under it.
#include "platform/access/Access.h"
#include <tuple>

#include "Fixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

// Builds small screens on the headless canvas and reads them back through the Access singleton,
// which outlives each test's app.
class AccessTest : public HeadlessTest {
protected:
    // The icon names are kept in the singleton, so a naming function set by one test would
    // otherwise still name buttons in the next.
    ~AccessTest() override { Access::instance().setIconNames({}); }

    // Adds a button centred at the given point. With an empty text it gets no caption child, so
    // its name has to come from elsewhere. The counter behind clicks is captured by pointer and
    // must outlive the button.
    Node& button(Node& parent, const std::string& name, Vec2 at, const std::string& text,
                 int* clicks = nullptr) {
        Node& n = parent.addChild(name);
        n.anchoredPosition = at;
        n.sizeDelta = {160, 80};
        n.addComponent<Image>();
        auto& b = n.addComponent<Button>();
        if (clicks) b.addListener([clicks] { ++*clicks; });
        if (!text.empty()) n.addChild("Caption").addComponent<Text>(text);
        return n;
    }
    std::vector<std::string> names() {
        // The controls are a snapshot taken by describe(), so it runs again on each call; a change
        // such as setActive shows up only after that.
        Access::instance().describe(*app);
        std::vector<std::string> out;
        for (const auto& control : Access::instance().controls()) out.push_back(control.name);
        return out;
    }
};

TEST_F(AccessTest, ButtonsAreReadRowByRowFromTheTopByTheirTexts) {
    // Only CloseBtn gets a name here. The empty answer for other nodes means no name, so the
    // captionless Unnamed button is missing from the expected list.
    Access::instance().setIconNames([](std::string_view node) {
        return node == "CloseBtn" ? std::string("Close") : std::string();
    });
    // Made in another order than they stand; y grows upward.
    button(*canvasNode, "Low", {0, -300}, "Play");
    button(*canvasNode, "Right", {200, 0}, "Two \"Players\"");
    button(*canvasNode, "Left", {-200, 0}, "One");
    button(*canvasNode, "CloseBtn", {250, 400}, "");
    button(*canvasNode, "Unnamed", {-250, 400}, "");
    // Has a proper caption, so being inactive is the only reason it is left out.
    Node& hidden = button(*canvasNode, "Hidden", {0, -500}, "Gone");
    hidden.setActive(false);
    canvasNode->addChild("Title").addComponent<Text>("Home");
    // A switch beside its caption is named by it.
    Node& row = canvasNode->addChild("SoundRow");
    row.anchoredPosition = {0, -450};
    row.addChild("Caption").addComponent<Text>("Sound");
    // The toggle has neither text nor icon name of its own; "Sound" comes from the Caption next to
    // it in the row.
    button(row, "SoundToggle", {0, 0}, "");
    // By height the order is 400, 0, -300, -450. The two buttons at height 0 are read left to
    // right, x = -200 before x = 200, though they were added the other way round.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Close", "One", "Two \"Players\"", "Play", "Sound"}));
    EXPECT_EQ(Access::instance().heading(), "Home");
    // The quotes inside the caption must come out escaped, or they would end the JSON string
    // early.
    EXPECT_NE(Access::instance().json().find(R"("Two \"Players\"")"), std::string::npos);
}

TEST_F(AccessTest, AWindowHidesWhatLiesUnderItAndTakesTheTitle) {
    canvasNode->addChild("Title").addComponent<Text>("Home");
    button(*canvasNode, "Start", {0, 0}, "Start");
    Node& window = canvasNode->addChild("Window");
    // Anchors at opposite corners with no extra size stretch the window over the whole canvas, so
    // its image covers the Start button.
    window.setAnchors({0, 0}, {1, 1});
    window.sizeDelta = {0, 0};
    window.addComponent<Image>();  // the shade over the screen catches every touch
    window.addChild("Title").addComponent<Text>("Settings");
    button(window, "Ok", {0, -200}, "OK");
    EXPECT_EQ(names(), std::vector<std::string>{"OK"});
    EXPECT_EQ(Access::instance().heading(), "Settings");
    window.setActive(false);
    // names() comes before heading() so that both are read from the screen without the window.
    EXPECT_EQ(names(), std::vector<std::string>{"Start"});
    EXPECT_EQ(Access::instance().heading(), "Home");
}

TEST_F(AccessTest, AControlIsPressedByItsNameAndPlace) {
    int first = 0, second = 0;
    button(*canvasNode, "A", {0, 200}, "Puzzles", &first);
    button(*canvasNode, "B", {0, -200}, "Puzzles", &second);
    // Places count from 0 among controls of the same name, in reading order: 0 is the upper button
    // at 200, 1 the lower at -200.
    EXPECT_TRUE(Access::instance().activate(*app, "Puzzles", 1));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Two buttons share the name, so place 2 is past the end and the call reports false.
    EXPECT_FALSE(Access::instance().activate(*app, "Puzzles", 2));
    EXPECT_FALSE(Access::instance().activate(*app, "Nothing"));
}

TEST_F(AccessTest, ARowOfChoicesIsGroupedByItsLabelWithTheChosenOneMarked) {
    canvasNode->addChild("TimeLabel").addComponent<Text>("Time per player");
    Node& row = canvasNode->addChild("TimeRow");
    for (int i = 0; i < 3; ++i) {
        Node& choice = button(row, "Timer" + std::to_string(i), {i * 200.0f - 200, 0},
                              std::to_string(i * 5) + " min");
        // The Marker child makes a button a choice, and its active state tells whether it is the
        // chosen one. Only "5 min" has it active; Play has no Marker and comes out as NotAChoice
        // with an empty group.
        choice.addChild("Marker").setActive(i == 1);
    }
    button(*canvasNode, "Play", {0, -300}, "Play");
    Access::instance().describe(*app);
    using Chosen = Access::Control::Chosen;
    // Name, group and mark are compared together, so a wrong order or a mark on the wrong choice
    // fails as well.
    std::vector<std::tuple<std::string, std::string, Chosen>> got;
    for (const auto& c : Access::instance().controls()) got.emplace_back(c.name, c.group, c.chosen);
    const std::vector<std::tuple<std::string, std::string, Chosen>> want = {
        {"0 min", "Time per player", Chosen::No},
        {"5 min", "Time per player", Chosen::Yes},
        {"10 min", "Time per player", Chosen::No},
        {"Play", "", Chosen::NotAChoice}};
    EXPECT_EQ(got, want);
    // In the JSON a control is an array of name, group and mark, with 1 for the chosen one.
    EXPECT_NE(Access::instance().json().find(R"(["5 min","Time per player",1])"),
              std::string::npos);
}
