/*
 * Draws small scenes and reads the pixels back to check shapes, pictures, text, clipping and the
 * skipping of hidden graphics. A test adds nodes under the canvas, runs a frame so that the
 * changes reach the renderer, then compares chosen pixels or counters. Later siblings paint over
 * earlier ones, which is why many scenes begin with a black ground. Picture files are written to
 * the process's own data folder.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <functional>

#include "../base/ProcessDataFolder.h"
#include "Fixture.h"
#include "platform/base/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using namespace platform;

// Node positions count from the canvas centre with y up, while pixel() counts from the window's
// top left with y down. On the 720 x 1280 canvas a node at (-200, 0) is therefore centred on pixel
// (160, 640).
class DrawingTest : public HeadlessTest {
protected:
    DrawingTest() { paints = true; }  // every case reads pixels
    std::array<int, 4> pixel(int x, int y) {
        unsigned char p[4];
        EXPECT_TRUE(app->renderer().readPixel(x, y, p));
        return {p[0], p[1], p[2], p[3]};
    }
    Node& rect(Node& parent, Vec2 at, Vec2 size, Color c) {
        Node& n = parent.addChild("R");
        n.anchoredPosition = at;
        n.sizeDelta = size;
        n.addComponent<Image>().color = c;
        return n;
    }
    // Writes a PNG of one colour (with a white top row, to tell the texture's way up).
    static void writePng(const std::filesystem::path& file, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        // Filled after the whole surface, so that it replaces the first row.
        SDL_Rect top{0, 0, w, 1};
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        // IMG_SavePNG does not create missing folders.
        std::filesystem::create_directories(file.parent_path());
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
};

using Px = std::array<int, 4>;

TEST_F(DrawingTest, RectanglesGroupsAndInactiveNodes) {
    rect(*canvasNode, {0, 0}, {720, 1280}, Color::black());
    Node& red = rect(*canvasNode, {-200, 0}, {100, 100}, {1, 0, 0, 1});
    Node& half = canvasNode->addChild("Half");
    half.addComponent<CanvasGroup>().alpha = 0.5f;
    rect(half, {200, 0}, {100, 100}, {0, 0, 1, 1});
    Node& hidden = rect(*canvasNode, {0, 300}, {100, 100}, {0, 1, 0, 1});
    hidden.setActive(false);
    frames(1);
    EXPECT_EQ(pixel(160, 640), (Px{255, 0, 0, 255}));
    // Half of 255 is 127.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(pixel(560, 640)[2], 128, 1) << "group alpha multiplies down";
    EXPECT_EQ(pixel(360, 340), (Px{0, 0, 0, 255})) << "inactive nodes are not drawn";
    red.localRotation = 45;
    frames(1);
    // Half the diagonal of a 100 unit square is about 70.7, so a point 65 above the centre lies
    // inside the turned square. The point 45 left and 45 up was inside before the turn but is now
    // outside, because 45 + 45 = 90 is more than 70.7.
    EXPECT_EQ(pixel(160, 640 - 65), (Px{255, 0, 0, 255})) << "the turned square's corner points up";
    EXPECT_EQ(pixel(160 - 45, 640 - 45), (Px{0, 0, 0, 255}));
}

TEST_F(DrawingTest, FilledAndRoundedShapes) {
    rect(*canvasNode, {0, 0}, {720, 1280}, Color::black());
    // The bar covers x 160 to 560 around y 440. A quarter of its 400 units ends at x 260, so 170
    // is lit and 300 is not.
    Node& bar = rect(*canvasNode, {0, 200}, {400, 40}, {0, 1, 0, 1});
    auto& img = *bar.getComponent<Image>();
    img.type = Image::Type::Filled;
    img.fillAmount = 0.25f;
    // The pie's centre is pixel (360, 840). The two samples lie 40 pixels right and left of it,
    // one in each half.
    Node& pie = rect(*canvasNode, {0, -200}, {200, 200}, {1, 1, 0, 1});
    auto& radial = *pie.getComponent<Image>();
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillAmount = 0.5f;
    Node& round = canvasNode->addChild("Round");
    round.anchoredPosition = {0, 0};
    round.sizeDelta = {200, 100};
    round.addComponent<RoundedRect>().color = {0, 0, 1, 1};
    frames(1);
    EXPECT_EQ(pixel(170, 440)[1], 255) << "left quarter filled";
    EXPECT_EQ(pixel(300, 440)[1], 0);
    EXPECT_EQ(pixel(400, 840)[0], 255) << "clockwise from the top: the right half";
    EXPECT_EQ(pixel(320, 840)[0], 0);
    EXPECT_EQ(pixel(360, 640)[2], 255);
    // The shape's bounding box starts at (260, 590), so this pixel is just inside the corner of
    // the box and would be blue in a plain rectangle.
    EXPECT_EQ(pixel(261, 591)[2], 0) << "the corner is cut";
}

TEST_F(DrawingTest, PicturesLoadByFolderAndNameAndDrawTheRightWayUp) {
    auto dir = ProcessDataFolder() / "draw" / "Textures";
    writePng(dir / "Game" / "1_wK@2x.png", 20, 40, {200, 0, 0, 255});
    writePng(dir / "Game" / "ChessBoards" / "ChessBoard_1@2x.png", 8, 8, {0, 0, 200, 255});
    // Opened before the loads, so a warning from any of the good lookups would also raise the
    // final count above 1.
    LogCapture capture;
    auto& textures = app->textures();
    EXPECT_EQ(textures.loadFolder(dir / "Game"), 1) << "a sub-folder is a folder of its own";
    // The lookup key is the folder's path and the file name without its extension; the "@2x" stays
    // part of the name.
    const Sprite* king = textures.get((dir / "Game").string(), "1_wK@2x");
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->width, 20);
    EXPECT_EQ(king->height, 40);
    // Both the fill and the white top row were written with alpha 255.
    EXPECT_TRUE(king->opaque);
    const Sprite* board = textures.get((dir / "Game" / "ChessBoards").string(), "ChessBoard_1@2x");
    ASSERT_NE(board, nullptr) << "read on its own when asked for";
    EXPECT_EQ(board->width, 8);
    EXPECT_NE(textures.loadFile(dir / "Game" / "ChessBoards" / "ChessBoard_1@2x.png"), nullptr);
    EXPECT_EQ(textures.get((dir / "Game").string(), "nope"), nullptr);
    EXPECT_EQ(textures.get((dir / "Game").string(), "nope"), nullptr);
    EXPECT_EQ(capture.count(), 1) << "one warning per missing name";

    Node& n = canvasNode->addChild("King");
    n.addComponent<Image>(*king).setNativeSize();
    n.localScale = {10, 10};  // 200 x 400 pixels, centred
    frames(1);
    // Each picture row is 10 pixels high after scaling, so the white row covers y 440 to 450 and
    // this sample at 445 is in its middle.
    EXPECT_EQ(pixel(360, 640 - 195), (Px{255, 255, 255, 255})) << "top row at the top";
    EXPECT_EQ(pixel(360, 640), (Px{200, 0, 0, 255}));
}

// Pieces that meet at a fraction of a pixel (a sliced button at a window's scale) leave no
// unlit column between them, plain or pictured.
TEST_F(DrawingTest, PiecesThatMeetBetweenPixelsLeaveNoGap) {
    auto file = ProcessDataFolder() / "draw" / "Seam" / "red.png";
    writePng(file, 4, 4, {255, 0, 0, 255});
    const Sprite* red = app->textures().loadFile(file);
    ASSERT_NE(red, nullptr);
    rect(*canvasNode, {0, 0}, {720, 1280}, Color::black());
    // The cast gives both list elements the same type, which the braced list needs.
    for (const Sprite* picture : {static_cast<const Sprite*>(nullptr), red}) {
        Node& row = canvasNode->addChild("Row");
        // The first piece's left edge is 360 + 0.35 - 5.35 = 355, and the joints then fall at
        // about 365.7, 376.4, 387.1 and so on, between whole pixels. The row ends near 462, beyond
        // the last column read.
        constexpr float kWidth = 10.7f;
        for (int i = 0; i < 10; ++i) {
            Node& piece = rect(row, {0.35f + kWidth * i, 0}, {kWidth, 100}, {1, 0, 0, 1});
            if (picture) piece.getComponent<Image>()->sprite = *picture;
        }
        frames(1);
        for (int x = 356; x < 360 + 9 * kWidth; ++x)
            EXPECT_EQ(pixel(x, 640)[0], 255) << "column " << x << (picture ? ", pictured" : "");
        // Without this the plain red row would still show through any gap in the pictured row
        // drawn next.
        row.setActive(false);
    }
}

TEST_F(DrawingTest, TextIsRenderedOnceUntilItChanges) {
    Node& n = canvasNode->addChild("Label");
    n.sizeDelta = {400, 100};
    auto& text = n.addComponent<Text>("Hello", 40, Color::white());
    frames(3);
    EXPECT_EQ(text.renderCount(), 1);
    text.color = {1, 0, 0, 1};
    text.setText("Hello");
    frames(2);
    EXPECT_EQ(text.renderCount(), 1) << "colour and an unchanged string cost nothing";
    // A frame follows each of the three changes so that each gets its own render: 1 + 3 = 4.
    text.setText("World");
    frames(1);
    text.setFontSize(30);
    frames(1);
    text.setFont("DejaVuSans-Bold");
    frames(1);
    EXPECT_EQ(text.renderCount(), 4);
    EXPECT_GT(text.preferredSize().x, 40);
    LogCapture capture;
    text.setFont("NoSuchFont");
    frames(1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "NoSuchFont"));
    EXPECT_EQ(text.renderCount(), 5) << "falls back to the default font";
}

// The same text is drawn twice, first with the default setting and then with shrinkToFit, so the
// first result proves that the line really is too wide for the second one to mean anything.
TEST_F(DrawingTest, ALineTooWideForItsRectangleShrinksOnlyWhenAskedTo) {
    Node& n = canvasNode->addChild("Title");
    n.sizeDelta = {200, 60};  // pixels 260..460 across the middle
    auto& text = n.addComponent<Text>("WWWWWWWWWWWW", 40, Color::white());
    // Lit pixels of the middle rows left of and right of the rectangle.
    auto outside = [&] {
        // Samples seven rows and every second column. The limits 255 and 465 leave 5 pixels of
        // margin beside the rectangle, and the threshold of 128 ignores faint glyph edges.
        int lit = 0;
        for (int y = 625; y <= 655; y += 5)
            for (int x = 0; x < 720; x += 2)
                if ((x < 255 || x > 465) && pixel(x, y)[0] > 128) ++lit;
        return lit;
    };
    frames(1);
    EXPECT_GT(outside(), 0) << "by default a long line spills over";
    text.shrinkToFit = true;
    frames(1);
    EXPECT_EQ(outside(), 0);
    // Three points are added up because any single one may fall between the strokes of the
    // letters.
    EXPECT_GT(pixel(360, 640)[0] + pixel(300, 640)[0] + pixel(420, 640)[0], 0) << "still drawn";
}

TEST_F(DrawingTest, ScreenCaptureWritesAPng) {
    rect(*canvasNode, {0, 0}, {720, 1280}, {0, 0.5f, 0, 1});
    frames(1);
    auto file = ProcessDataFolder() / "draw" / "shot.png";
    // A picture from an earlier run must not pass for this one.
    std::filesystem::remove(file);
    ASSERT_TRUE(app->captureScreen(file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
}

TEST_F(DrawingTest, LetterboxBarsAndScrollViewsClip) {
    // Replaces the app with one that has a wide window, so it comes before any node is added.
    makeApp(1280, 720);
    // The scale is 720 / 1280 = 0.5625 pixels per unit, so the design area spans x 437.5 to 842.5
    // and pixel 10 lies in the left bar.
    canvas->mode = Canvas::Mode::Letterbox;  // 405 x 720 pixels in the middle
    rect(*canvasNode, {0, 0}, {2000, 2000}, Color::white());
    Node& view = rect(*canvasNode, {0, 0}, {200, 200}, {0, 0, 0, 1});
    view.addComponent<ScrollView>();
    rect(view, {0, 200}, {100, 300}, {1, 0, 0, 1});  // reaches 150 units above the view
    frames(1);
    EXPECT_EQ(pixel(10, 360), (Px{0, 0, 0, 255})) << "outside the design area: the bar";
    EXPECT_EQ(pixel(640, 20), (Px{255, 255, 255, 255}));
    // 50 pixels are about 89 units, below the view's top edge at 100 units; the 80 pixels of the
    // next check are about 142 units, above it. The red node covers both heights, so clipping
    // alone makes the difference.
    EXPECT_EQ(pixel(640, 360 - 50), (Px{255, 0, 0, 255})) << "inside the view";
    EXPECT_EQ(pixel(640, 360 - 80), (Px{255, 255, 255, 255})) << "clipped above the view";
}

namespace {
// Counts its draws, to tell what the renderer skipped.
struct CountingGraphic : Graphic {
    int draws = 0;
    // Paints nothing, so a counter lying over the ground leaves the ground's colour readable.
    void draw(DrawContext&, const Affine&, const Rect&, float) override { ++draws; }
};
}  // namespace

// Each case builds the same tree and then changes one thing about the ground. Below is drawn
// before the ground and may be skipped when the ground hides it; Above, a child of the ground, and
// After, a later sibling, lie on top of it and must not be lost by that shortcut.
TEST_F(DrawingTest, AnOpaqueGroundOverItsParentHidesOnlyWhatWasDrawnBeforeIt) {
    struct Case {
        const char* what;
        std::function<void(Node& ground)> change;
        bool belowDrawn;
    };
    const Case cases[] = {
        {"opaque and stretched", [](Node&) {}, false},
        {"not marked", [](Node& g) { g.graphic()->coversParent = false; }, true},
        {"translucent colour", [](Node& g) { g.graphic()->color.a = 0.5f; }, true},
        {"fading group", [](Node& g) { g.addComponent<CanvasGroup>().alpha = 0.5f; }, true},
        {"smaller than its parent",
         [](Node& g) {
             // With anchors stretched to the parent, sizeDelta is added to the parent's size, so
             // the ground ends up 10 units narrower and leaves strips uncovered.
             g.sizeDelta = {-10, 0};
         },
         true},
        {"hidden", [](Node& g) { g.setActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node& screen = canvasNode->addChild("Screen");
        screen.setAnchors({0, 0}, {1, 1});
        screen.sizeDelta = {0, 0};
        auto& below = screen.addChild("Below").addComponent<CountingGraphic>();
        Node& ground = screen.addChild("Ground");
        ground.setAnchors({0, 0}, {1, 1});
        ground.sizeDelta = {0, 0};
        auto& fill = ground.addComponent<Image>();
        fill.color = {0, 0, 1, 1};
        fill.coversParent = true;
        auto& above = ground.addChild("Above").addComponent<CountingGraphic>();
        auto& after = screen.addChild("After").addComponent<CountingGraphic>();
        c.change(ground);
        frames(1);
        EXPECT_EQ(below.draws > 0, c.belowDrawn);
        EXPECT_GT(after.draws, 0);
        // The ground's child is drawn in each case but "hidden", where its parent is inactive.
        EXPECT_EQ(above.draws > 0, ground.activeSelf());
        // In the other cases the ground may be blended, narrower or absent, so its exact colour is
        // not checked.
        if (!c.belowDrawn) {
            EXPECT_EQ(pixel(360, 640)[2], 255);
        }
        // Clears this case's screen away so that it cannot show up in the next case.
        screen.destroy();
        frames(1);
    }
}
