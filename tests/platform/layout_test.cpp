/*
 * Checks that anchors, pivots, scale and rotation put nodes on the right window pixels in several
 * window shapes. The table tests build a new app per row, place nodes on its canvas and compare
 * the pixel rectangles with the expected ones within 0.01. No frame is run: sizes and positions
 * are read straight after the fields are set, so they must follow from the current values.
 */
#include "Fixture.h"
#include "platform/automation/ScriptRunner.h"

using namespace platform;

namespace {
// Pixel rectangle (top-left origin) of a node.
Rect pixels(App& app, const Node& n) {
    // Two opposite corners are mapped, which gives the true rectangle for moved and scaled nodes
    // but not for one turned by, say, 45 degrees. World y points up, hence the flip with the
    // window height.
    Rect r = n.localRect();
    Affine m = n.localToWorld();
    Vec2 a = m.apply(r.min()), b = m.apply(r.max());
    float h = app.renderer().size().y;
    return {std::min(a.x, b.x), h - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.w, want.w, 0.01) << what;
    EXPECT_NEAR(got.h, want.h, 0.01) << what;
}
}  // namespace

using LayoutTest = HeadlessTest;

TEST_F(LayoutTest, CanvasScalerModesAndWindowShapes) {
    struct Case {
        int w, h;
        float match;
        Canvas::Mode mode;
        float scale;
        Vec2 canvas;
    };
    // Match 0 scales by width over 720 and match 1 by height over 1280: 720 x 1600 at match 1
    // gives 1600 / 1280 = 1.25 and a canvas 720 / 1.25 = 576 wide. In the wide window Extend
    // stretches the canvas to 2275.556 units, while Letterbox keeps it at 720.
    const Case cases[] = {
        {720, 1280, 0, Canvas::Mode::Extend, 1, {720, 1280}},
        {720, 1280, 1, Canvas::Mode::Extend, 1, {720, 1280}},
        {720, 1600, 0, Canvas::Mode::Extend, 1, {720, 1600}},
        {720, 1600, 1, Canvas::Mode::Extend, 1.25f, {576, 1280}},
        {1280, 720, 1, Canvas::Mode::Extend, 0.5625f, {2275.556f, 1280}},
        {1280, 720, 0, Canvas::Mode::Extend, 1.777778f, {720, 405}},
        {1440, 2560, 0.5f, Canvas::Mode::Extend, 2, {720, 1280}},
        {1280, 720, 1, Canvas::Mode::Letterbox, 0.5625f, {720, 1280}},
    };
    for (const Case& c : cases) {
        makeApp(c.w, c.h, c.match);
        canvas->mode = c.mode;
        Vec2 win{float(c.w), float(c.h)};
        std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(win), c.scale, 1e-4) << what;
        EXPECT_NEAR(canvasNode->size().x, c.canvas.x, 0.01) << what;
        EXPECT_NEAR(canvasNode->size().y, c.canvas.y, 0.01) << what;
        // Never stretched: a square stays square on screen.
        Node& sq = canvasNode->addChild("Square");
        sq.sizeDelta = {100, 100};
        Rect r = pixels(*app, sq);
        EXPECT_NEAR(r.w, r.h, 0.01) << what;
        EXPECT_NEAR(r.w, 100 * c.scale, 0.01) << what;
        EXPECT_NEAR(r.x + r.w / 2, c.w / 2.0f, 0.01) << what;
    }
}

TEST_F(LayoutTest, AnchoredRectanglesAtThreeWindowSizes) {
    struct Case {
        int w, h;
        float match;
        Rect topBar, corner, stretched;
    };
    // topBar: anchored to the top edge, full width, 100 high. corner: 80x40 at the bottom right,
    // 10 in from both edges. stretched: the parent minus 20 on each side, pivot at the top left.
    const Case cases[] = {
        {720, 1280, 1, {0, 0, 720, 100}, {630, 1230, 80, 40}, {20, 20, 680, 1240}},
        {720, 1600, 0, {0, 0, 720, 100}, {630, 1550, 80, 40}, {20, 20, 680, 1560}},
        {720, 1600, 1, {0, 0, 720, 125}, {607.5f, 1537.5f, 100, 50}, {25, 25, 670, 1550}},
        {1280,
         720,
         1,
         {0, 0, 1280, 56.25f},
         {1229.375f, 691.875f, 45, 22.5f},
         {11.25f, 11.25f, 1257.5f, 697.5f}},
    };
    // Canvas units times the scale give pixels. At 720 x 1600 and match 1 the scale is 1.25, so
    // the corner is 100 x 50 with a margin of 12.5 and starts at x 720 - 12.5 - 100 = 607.5.
    for (const Case& c : cases) {
        makeApp(c.w, c.h, c.match);
        Node& top = canvasNode->addChild("Top");
        top.setAnchors({0, 1}, {1, 1});
        top.pivot = {0.5f, 1};
        top.sizeDelta = {0, 100};
        Node& corner = canvasNode->addChild("Corner");
        corner.setAnchors({1, 0}, {1, 0});
        corner.pivot = {1, 0};
        corner.anchoredPosition = {-10, 10};
        corner.sizeDelta = {80, 40};
        Node& fill = canvasNode->addChild("Fill");
        fill.setAnchors({0, 0}, {1, 1});
        fill.pivot = {0, 1};
        fill.anchoredPosition = {20, -20};
        // With stretched anchors sizeDelta is added to the parent's size, so -40 leaves 20 on each
        // side once the top left pivot is moved in by 20.
        fill.sizeDelta = {-40, -40};
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        expectRect(pixels(*app, top), c.topBar, "top " + what);
        expectRect(pixels(*app, corner), c.corner, "corner " + what);
        expectRect(pixels(*app, fill), c.stretched, "fill " + what);
    }
}

TEST_F(LayoutTest, RotationAndScaleTurnAboutThePivot) {
    Node& n = canvasNode->addChild("N");
    n.sizeDelta = {200, 100};
    n.pivot = {0, 0};
    n.localRotation = 90;
    n.localScale = {2, 2};
    Vec2 p = n.position();
    // The far corner (200, 100) turns to (-200, 200) about the pivot, times 2.
    Vec2 corner = n.localToWorld().apply({200, 100});
    // A quarter turn anticlockwise takes (200, 100) to (-100, 200), and scale 2 makes that (-200,
    // 400).
    EXPECT_NEAR(corner.x - p.x, -200, 1e-3);
    EXPECT_NEAR(corner.y - p.y, 400, 1e-3);
}

TEST_F(LayoutTest, PositionsSurviveReparentingAndFindByPath) {
    Node& a = canvasNode->addChild("A");
    a.anchoredPosition = {100, 50};
    a.localScale = {2, 2};
    Node& b = canvasNode->addChild("B");
    b.anchoredPosition = {-200, -100};
    Node& c = a.addChild("C");
    c.anchoredPosition = {10, 10};
    Vec2 before = c.position();
    // True keeps the place on screen. C lies 100 + 2 * 10 = 120 across and 50 + 2 * 10 = 70 up
    // from the canvas centre, so under B its offset becomes (320, 170).
    c.setParent(b, true);
    EXPECT_NEAR(c.position().x, before.x, 1e-3);
    EXPECT_NEAR(c.position().y, before.y, 1e-3);
    EXPECT_EQ(app->find("Canvas/B/C"), &c);
    EXPECT_EQ(app->find("Canvas/A/C"), nullptr);
    EXPECT_EQ(c.path(), "Canvas/B/C");
    c.setLocalPosition({5, 6});
    EXPECT_NEAR(c.localPosition().x, 5, 1e-4);
    EXPECT_NEAR(c.localPosition().y, 6, 1e-4);
}
