/*
 * Drives touches and keys through a headless app and checks which node receives them. Points are
 * in canvas units, with the origin at the centre and y up, and world() converts them for Input.
 * Raycast tests query the node tree directly and need no frame, while click, drag and scroll tests
 * push pointer events and run a frame after each, so that one is handled before the next is
 * queued.
 */
#include "Fixture.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
struct DragRecorder : Component {
    std::vector<std::string> log;
    Node* endTarget = nullptr;
    bool onBeginDrag(const PointerEvent&) override {
        log.push_back("begin");
        return true;
    }
    void onDrag(const PointerEvent&) override { log.push_back("drag"); }
    void onEndDrag(const PointerEvent& e) override {
        log.push_back("end");
        // The target at the end of a drag is what lies under the pointer, not the dragged node.
        endTarget = e.target;
    }
};
}  // namespace

class InputTest : public HeadlessTest {
protected:
    Node& square(Node& parent, const std::string& name, Vec2 at, float size = 100) {
        Node& n = parent.addChild(name);
        n.anchoredPosition = at;
        n.sizeDelta = {size, size};
        n.addComponent<Image>();
        return n;
    }
    Node* hitAt(Vec2 design) { return Input::raycast(app->roots(), world(design)); }
    void press(Vec2 a) {
        app->input().pushPointer(Input::PointerPhase::Down, world(a));
        frames(1);
    }
    void move(Vec2 a) {
        app->input().pushPointer(Input::PointerPhase::Move, world(a));
        frames(1);
    }
    void release(Vec2 a) {
        app->input().pushPointer(Input::PointerPhase::Up, world(a));
        frames(1);
    }
};

TEST_F(InputTest, RaycastFindsTheTopmostTouchableElement) {
    Node& back = square(*canvasNode, "Back", {0, 0}, 400);
    Node& front = square(*canvasNode, "Front", {0, 0});
    // Child spans x 100 to 200, clear of Front's -50 to 50 and inside Back's -200 to 200.
    Node& child = square(back, "Child", {150, 0});
    EXPECT_EQ(hitAt({0, 0}), &front) << "later siblings lie on top";
    EXPECT_EQ(hitAt({150, 0}), &child) << "children lie over their parent";
    EXPECT_EQ(hitAt({-150, 0}), &back);
    EXPECT_EQ(hitAt({300, 0}), nullptr);

    front.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(hitAt({0, 0}), &back) << "touch flag off: the ray goes through";
    front.getComponent<Image>()->color = Color::clear();
    front.getComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(hitAt({0, 0}), &front) << "transparent but touchable still catches touches";
}

TEST_F(InputTest, RaycastSkipsInactiveAndNonBlockingSubtrees) {
    Node& back = square(*canvasNode, "Back", {0, 0}, 400);
    // Group has no Image, so InGroup is what can be hit here; when the ray passes the group, Back
    // is next.
    Node& group = canvasNode->addChild("Group");
    group.sizeDelta = {400, 400};
    Node& inGroup = square(group, "InGroup", {0, 0});
    auto& cg = group.addComponent<CanvasGroup>();
    EXPECT_EQ(hitAt({0, 0}), &inGroup);
    cg.blocksRaycasts = false;
    EXPECT_EQ(hitAt({0, 0}), &back);
    cg.blocksRaycasts = true;
    group.setActive(false);
    EXPECT_EQ(hitAt({0, 0}), &back);
    group.setActive(true);
    cg.interactable = false;
    EXPECT_EQ(hitAt({0, 0}), &inGroup) << "a non-interactable group still catches the touch";
}

TEST_F(InputTest, TurnedElementsAreHitInTheirOwnShape) {
    Node& bar = square(*canvasNode, "Bar", {0, 0});
    bar.sizeDelta = {300, 20};
    // 300 by 20 spans y -10 to 10, so this misses. Turned 90 degrees the bar spans x -10 to 10 and
    // y -150 to 150, which swaps the results.
    EXPECT_EQ(hitAt({0, 100}), nullptr);
    bar.localRotation = 90;
    EXPECT_EQ(hitAt({0, 100}), &bar);
    EXPECT_EQ(hitAt({100, 0}), nullptr);
}

TEST_F(InputTest, ClickVersusDrag) {
    struct Case {
        Vec2 releaseAt;
        bool moveFirst;
        int clicks;
        const char* what;
    };
    // The threshold lies between 5 and 40 units. (40, 0) is still on the button, which reaches to
    // 50, so there the drag cancels the click; (300, 300) gets no move and fails because the
    // release is off the button.
    const Case cases[] = {
        {{0, 0}, false, 1, "press and release in place"},
        {{5, 0}, true, 1, "a wobble under the threshold is still a click"},
        {{40, 0}, true, 0, "moving past the threshold drags instead"},
        {{300, 300}, false, 0, "released elsewhere"},
    };
    for (const Case& c : cases) {
        makeApp(720, 1280);
        Node& b = square(*canvasNode, "Button", {0, 0});
        int clicks = 0;
        b.addComponent<Button>().addListener([&] { ++clicks; });
        press({0, 0});
        if (c.moveFirst) move(c.releaseAt);
        release(c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(InputTest, ButtonsIgnoreClicksInNonInteractableGroups) {
    Node& group = canvasNode->addChild("Group");
    auto& cg = group.addComponent<CanvasGroup>();
    Node& b = square(group, "Button", {0, 0});
    Node& label = square(b, "Label", {0, 0}, 50);
    int clicks = 0;
    b.addComponent<Button>().addListener([&] { ++clicks; });
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(clicks, 1) << "the click on the label bubbles up to the button";
    // The ray still hits the label, but the button now takes no click, so the count stays at 1.
    cg.interactable = false;
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(clicks, 1);
    (void)label;
}

TEST_F(InputTest, DragEndReportsTheElementUnderThePointer) {
    Node& cellA = square(*canvasNode, "CellA", {-200, 0});
    Node& cellB = square(*canvasNode, "CellB", {200, 0});
    Node& piece = square(cellA, "Piece", {0, 0}, 80);
    auto& group = piece.addComponent<CanvasGroup>();
    auto& drag = piece.addComponent<DragRecorder>();
    press({-200, 0});
    move({-150, 0});
    group.blocksRaycasts = false;  // the dragged piece must not hide the cell below
    move({0, 0});
    move({200, 0});
    release({200, 0});
    // Three moves give one begin and two drags: the move that crosses the threshold is not
    // reported as a drag as well. The calls keep coming to the piece after its group lets rays
    // through.
    EXPECT_EQ(drag.log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(drag.endTarget, &cellB);
    (void)cellB;
}

TEST_F(InputTest, ScrollViewDragsItsContentWithinBoundsAndClipsTouches) {
    Node& view = square(*canvasNode, "View", {0, 0}, 200);
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    // Content hangs from the view's top edge at y 100 and is 600 high in a 200 high view, which
    // leaves 400 units to scroll. It has no Image, so the presses below land on the view's.
    content.setAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 600};
    scroll.content = &content;
    Node& row = square(content, "Row", {0, 50}, 50);  // centred 50 below the view's bottom edge
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);
    EXPECT_EQ(hitAt({0, -150}), nullptr) << "clipped content is not touched";

    press({0, -50});
    move({0, 0});
    move({0, 150});
    release({0, 150});
    // From -50 to 150 is 200 units, the stretch before the drag threshold included. 1 - 200 / 400
    // gives 0.5, and Row moves from y -150 to 50.
    EXPECT_NEAR(content.anchoredPosition.y, 200, 1e-3);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.5f, 1e-4);
    EXPECT_EQ(hitAt({0, 50}), &row);

    press({0, -90});
    move({0, 500});
    release({0, 500});
    // Another 590 units would make 790; the content stops at 600 - 200 = 400.
    EXPECT_NEAR(content.anchoredPosition.y, 400, 1e-3) << "held at the bottom end";
    EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-4);
    scroll.setNormalizedPosition({0, 1});
    EXPECT_NEAR(content.anchoredPosition.y, 0, 1e-3);
}

TEST_F(InputTest, KeysAreDownForOneFrame) {
    app->input().pushKey(Key::Back);
    frames(1);
    EXPECT_TRUE(app->input().keyDown(Key::Back));
    EXPECT_FALSE(app->input().keyDown(Key::O));
    frames(1);
    EXPECT_FALSE(app->input().keyDown(Key::Back));
}
