// When the frame loop may sleep, and which frames are drawn.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "Fixture.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Reports a fixed deadline, as a clock does.
class Deadline : public Behaviour {
public:
    // Reports nothing due until a test sets another value.
    double in = kIdle;
    double nextUpdateIn() const override { return in; }
};

Sequence waitThenStop(float seconds) {
    co_await wait(seconds);
}
// Taken by value, so the coroutine's frame owns the condition for as long as it polls.
Sequence pollForever(std::function<bool()> busy) {
    co_await waitWhile(std::move(busy));
}

}  // namespace

class WakeTest : public HeadlessTest {
protected:
    Node& box() {
        Node& n = canvasNode->addChild("Box");
        n.sizeDelta = {100, 100};
        n.addComponent<Image>().color = Color{1, 0, 0, 1};
        return n;
    }
    // A few frames so that start-up is over.
    void settle() { frames(3); }
};

// nextFrameIn() is the number of seconds the loop may sleep: 0 asks for a frame at once, kIdle
// means that nothing is due. Each part starts one kind of activity, checks that it asks for
// frames, lets it end and checks that the scene is idle again.
TEST_F(WakeTest, AStillSceneAsksForNoFrameAndMovingThingsDo) {
    Node& node = box();
    settle();
    EXPECT_EQ(app->nextFrameIn(), kIdle);

    tween::localMoveX(node, 50, 0.5f);
    EXPECT_EQ(app->nextFrameIn(), 0) << "a tween moves every frame";
    app->runFor(0.6f);
    EXPECT_EQ(app->nextFrameIn(), kIdle) << "a finished tween no longer does";

    // Captured by reference below, so it has to outlive the sequence.
    bool busy = true;
    SequenceHandle poll = startSequence(node, pollForever([&] { return busy; }));
    frames(1);
    EXPECT_EQ(app->nextFrameIn(), 0) << "a condition can only be polled";
    busy = false;
    // The change of the flag is noticed when the next frame polls it, and the sequence ends there.
    frames(1);
    EXPECT_FALSE(poll.running());
    EXPECT_EQ(app->nextFrameIn(), kIdle);

    app->post([] {});
    EXPECT_EQ(app->nextFrameIn(), 0) << "posted work runs in the next frame";
    frames(1);
    EXPECT_EQ(app->nextFrameIn(), kIdle);
}

TEST_F(WakeTest, TimedWaitsAndBehaviourDeadlinesSetTheSleepAndTheTimeScaleStretchesThem) {
    Node& node = box();
    settle();
    startSequence(node, waitThenStop(2));
    EXPECT_NEAR(app->nextFrameIn(), 2, 1e-6);
    app->runFor(0.5f);
    EXPECT_NEAR(app->nextFrameIn(), 1.5, 1e-4) << "the deadline stays where it was";

    // Its own deadline is still kIdle, so the 0 below comes from its not having started.
    Deadline& clock = node.addComponent<Deadline>();
    EXPECT_EQ(app->nextFrameIn(), 0) << "a behaviour not started yet needs its first frame";
    frames(1);
    clock.in = 0.25;
    EXPECT_NEAR(app->nextFrameIn(), 0.25, 1e-6) << "the sooner of the two";
    // 0.25 game seconds at half speed take 0.25 / 0.5 = 0.5 real seconds.
    app->time().setTimeScale(0.5f);
    EXPECT_NEAR(app->nextFrameIn(), 0.5, 1e-6) << "game seconds last longer at half speed";
    app->time().setTimeScale(0);
    EXPECT_EQ(app->nextFrameIn(), kIdle) << "a stopped game clock never comes due";
    app->time().setTimeScale(1);

    node.setActive(false);
    // The sequence had 1.5 s left, and the single frame run since then used 1/60 s of it.
    EXPECT_NEAR(app->nextFrameIn(), 1.5 - 1.0 / 60, 1e-4)
        << "an inactive behaviour has no say; the sequence still runs";
}

TEST_F(WakeTest, OnlyFramesThatChangeAreDrawn) {
    Node& node = box();
    Text& label = canvasNode->addChild("Label").addComponent<Text>("one", 30, Color::white());
    label.node().sizeDelta = {200, 50};
    settle();
    const Renderer& r = app->renderer();
    // Applies one change, runs three frames and returns how many of them were drawn. A result of 1
    // therefore also shows that the two frames after the change were skipped.
    auto drawnOver = [&](const std::function<void()>& change) {
        std::uint64_t before = r.framesDrawn();
        change();
        frames(3);
        return r.framesDrawn() - before;
    };
    EXPECT_EQ(drawnOver([] {}), 0u) << "nothing changed";
    EXPECT_EQ(drawnOver([&] { node.anchoredPosition.x += 1; }), 1u);
    EXPECT_EQ(drawnOver([&] { node.getComponent<Image>()->color.g = 0.5f; }), 1u);
    EXPECT_EQ(drawnOver([&] { label.setText("two"); }), 1u);
    EXPECT_EQ(drawnOver([&] { app->renderer().invalidate(); }), 1u) << "pixels lost";
    EXPECT_EQ(drawnOver([&] { tween::localMoveY(node, 80, 10); }), 3u) << "a tween every frame";
    // The 10 s tween from the line above is still running. Getting 1 and not 3 shows that hiding
    // the node is drawn once and its further movement is not.
    EXPECT_EQ(drawnOver([&] { node.setActive(false); }), 1u);
    EXPECT_EQ(drawnOver([&] { tween::localMoveY(node, 0, 10); }), 0u) << "moving unseen";
}

TEST_F(WakeTest, APictureReplacedUnderItsNameIsDrawnAgain) {
    app->renderer().setPainting(true);  // reads pixels
    // Registers an 8 x 8 picture under the same name each time, which replaces the one before, and
    // returns a copy of the sprite. The colour is a raw pixel value: on a little-endian machine
    // its lowest byte is red and its highest alpha.
    auto picture = [&](Uint32 rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, rgba);
        const Sprite* sprite = app->textures().add("Test", "p", s);
        SDL_FreeSurface(s);
        return *sprite;
    };
    Node& node = box();
    Image& image = *node.getComponent<Image>();
    // A white tint leaves the picture's own colours unchanged, so the pixel read at the end is the
    // texture's.
    image.color = Color::white();
    image.sprite = picture(0xff0000ff);
    settle();
    std::uint64_t before = app->renderer().framesDrawn();
    // The new texture may well get the old one's address: every draw call is the same.
    image.sprite = picture(0xff00ff00);
    frames(1);
    EXPECT_EQ(app->renderer().framesDrawn(), before + 1);
    unsigned char px[4];
    ASSERT_TRUE(app->renderer().readPixel(360, 640, px));
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[0], 0);
}

// An accelerated window (OpenGL on the offscreen driver) redraws only what a small change
// touches, and the result is the frame a full redraw gives.
TEST(PartialRedrawTest, ASmallChangeRedrawsItsPixelsOnlyAndMatchesAFullFrame) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL driver leaves allocations behind when SDL unloads it.
    __lsan::ScopedDisabler driverAllocations;
#endif
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AppConfig c;
    c.headless = false;
    c.backend = Renderer::Backend::Accelerated;
    c.width = 180;
    c.height = 320;
    App app(c);
    ASSERT_TRUE(app.ok());
    Node& canvasNode = app.sceneRoot().addChild("Canvas");
    canvasNode.addComponent<Canvas>();
    Node& back = canvasNode.addChild("Back");
    back.setAnchors({0, 0}, {1, 1});
    back.sizeDelta = {0, 0};
    back.addComponent<Image>().color = Color{0.2f, 0.3f, 0.4f, 1};
    Node& spinner = canvasNode.addChild("Spinner");
    spinner.sizeDelta = {100, 100};
    spinner.addComponent<Image>().color = Color{1, 0.5f, 0, 0.7f};
    Text& label = canvasNode.addChild("Label").addComponent<Text>("12", 60, Color::white());
    label.node().sizeDelta = {300, 100};
    label.node().anchoredPosition = {0, 400};
    // Gets start-up over with, so that the frames below are caused by the changes made here.
    for (int i = 0; i < 3; ++i) app.step();
    Renderer& r = app.renderer();
    // Only a window whose renderer keeps a target texture draws in part. Whole frames go
    // straight to the screen: the first small change puts the frame in the target, the next
    // ones redraw their pixels only.
    spinner.localRotation = 30;
    app.step();
    EXPECT_EQ(r.partialFrames(), 0u) << "the target held no frame yet";
    spinner.localRotation = 35;
    app.step();
    // The second small change should have been drawn in part. If it was not, this machine's
    // renderer cannot do it, and the test is skipped instead of failing.
    if (r.partialFrames() == 0) GTEST_SKIP() << "no accelerated renderer with targets here";
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps two test runs on one machine from overwriting each other's pictures.
    const auto partialShot = dir / ("partial-" + std::to_string(getpid()) + ".png");
    const auto fullShot = dir / ("full-" + std::to_string(getpid()) + ".png");
    // Later checks compare with this count, because the frames above have already added to it.
    const std::uint64_t partial = r.partialFrames();
    spinner.localRotation = 45;
    app.step();
    EXPECT_EQ(r.partialFrames(), partial + 1);
    ASSERT_TRUE(app.captureScreen(partialShot));
    // Nothing in the scene moves between the two captures, so the whole redraw must give the same
    // picture as the partial one.
    r.invalidate();
    app.step();
    EXPECT_EQ(r.partialFrames(), partial + 1) << "an invalidated frame is drawn whole";
    ASSERT_TRUE(app.captureScreen(fullShot));
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Both files come from the same encoder, so equal pixels give equal bytes and the files can be
    // compared without decoding.
    EXPECT_EQ(bytes(partialShot), bytes(fullShot));
    label.setText("11");
    const std::uint64_t drawn = r.framesDrawn();
    app.step();
    // The frame is drawn, yet the partial count stays as it was, so it must have been a whole one.
    EXPECT_EQ(r.framesDrawn(), drawn + 1);
    EXPECT_EQ(r.partialFrames(), partial + 1) << "a new text texture redraws the whole frame";
    std::filesystem::remove(partialShot);
    std::filesystem::remove(fullShot);
}
