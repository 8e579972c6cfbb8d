/*
 * Checks the easing curves as plain functions, then runs tweens on nodes of a headless app and
 * compares positions, angles and callbacks at chosen times. A test makes a tween, advances the
 * app's clock in fixed steps with runFor and reads the node. Many cases use a linear ease over one
 * second, so that the expected value can be worked out as a simple fraction of the way.
 */
#include <cmath>

#include "Fixture.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;

// Walks the enum by number up to InOutBounce, so a curve added after that one would not be covered
// until the bound is moved.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(evaluate(Ease(e), 0), 0) << e;
        EXPECT_NEAR(evaluate(Ease(e), 1), 1, 1e-6) << e;
    }
}

TEST(Ease, ValuesAtChosenTimes) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and InExpo at 0.5 is 2^-5 = 1/32. OutBounce
    // reaches 1 for the first time at 1/2.75, before it bounces back. OutBack overshoots, so its
    // value at 0.5 is above 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutBounce, 1.0f / 2.75f, 1},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluate(c.ease, c.t), c.want, 1e-4) << int(c.ease);
}

class TweenTest : public HeadlessTest {
protected:
    // Makes the node on first use and returns the same one afterwards. Each test gets a new
    // fixture, so the pointer starts out null again.
    Node& node() {
        if (!n) n = &canvasNode->addChild("N");
        return *n;
    }
    Node* n = nullptr;
};

TEST_F(TweenTest, LoopModesAtChosenTimes) {
    struct Case {
        int loops;
        LoopType type;
        float at, want;
    };
    // One loop runs from 0 to 10 in a second. Yoyo turns every second loop round: at 1.25 it is a
    // quarter of the way back, 10 - 2.5 = 7.5, and after 11 full loops the twelfth also runs
    // backwards. Finished tweens keep their end value, which is 0 after two yoyo loops and 10
    // after three.
    const Case cases[] = {
        {1, LoopType::Restart, 0.5f, 5},    {2, LoopType::Restart, 1.25f, 2.5f},
        {2, LoopType::Yoyo, 1.25f, 7.5f},   {2, LoopType::Yoyo, 3.0f, 0},
        {3, LoopType::Yoyo, 5.0f, 10},      {-1, LoopType::Restart, 10.25f, 2.5f},
        {-1, LoopType::Yoyo, 11.25f, 7.5f}, {1, LoopType::Restart, 4.0f, 10},
    };
    for (const Case& c : cases) {
        Node& x = canvasNode->addChild("X");
        tween::anchorPosX(x, 10, 1).setEase(Ease::Linear).setLoops(c.loops, c.type);
        // Each time in the table is a whole number of 0.25 s steps, which binary floating point
        // holds exactly.
        app->runFor(c.at, 0.25f);
        EXPECT_NEAR(x.anchoredPosition.x, c.want, 1e-3) << c.loops << " at " << c.at;
        // Endless loops would otherwise run on through the later cases.
        x.destroy();
        frames(1);
    }
}

// Reduced motion: a quarter of the time for durations and delays, a spinner's loop as it was.
TEST_F(TweenTest, TheDurationScaleShortensAllButEndlessLoops) {
    app->tweens().setDurationScale(0.25f);
    Node& once = canvasNode->addChild("Once");
    Node& spinner = canvasNode->addChild("Spinner");
    tween::anchorPosX(once, 100, 1).setEase(Ease::Linear).setDelay(2);
    tween::anchorPosX(spinner, 10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
    // The delay shrinks from 2 to 0.5 s and the duration from 1 to 0.25 s, so 0.625 s is halfway:
    // (0.625 - 0.5) / 0.25 = 0.5. The spinner keeps its full second and reaches 10 * 0.625 = 6.25.
    app->runFor(0.625f, 0.125f);
    EXPECT_NEAR(once.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(spinner.anchoredPosition.x, 6.25f, 1e-3);
    app->tweens().setDurationScale(1);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
    node().anchoredPosition = {0, 0};
    tween::anchorPosY(node(), 100, 1).setEase(Ease::Linear).setDelay(0.5f);
    app->runFor(0.25f, 0.25f);
    node().anchoredPosition.y = 20;  // read when the delay ends, not when made
    app->runFor(0.75f, 0.25f);
    // One second has passed, 0.5 s of it after the delay, so the value is halfway from 20 to 100.
    // A start value read when the tween was made would give 50.
    EXPECT_NEAR(node().anchoredPosition.y, 60, 1e-3);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        Node& x = canvasNode->addChild("X");
        int done = 0;
        tween::localMoveX(x, 100, 1).setEase(Ease::Linear).onComplete([&] { ++done; });
        app->runFor(0.5f, 0.25f);
        // The result is the number of tweens stopped. With completion the node jumps to the end
        // value and the handler runs during this call; without it the node stays where it was.
        EXPECT_EQ(tween::kill(x, complete), 1);
        EXPECT_NEAR(x.localPosition().x, complete ? 100 : 50, 1e-3);
        EXPECT_EQ(done, complete ? 1 : 0);
        app->runFor(1, 0.25f);
        EXPECT_EQ(done, complete ? 1 : 0) << "a killed tween never completes later";
        EXPECT_EQ(tween::count(x), 0);
    }
}

TEST_F(TweenTest, CompletionAndStepHandlersRunInOrder) {
    std::vector<std::string> log;
    tween::scale(node(), 2.0f, 0.5f).onUpdate([&] { log.push_back("step"); }).onComplete([&] {
        log.push_back("done");
    });
    app->runFor(1, 0.25f);
    // Two steps of 0.25 s fill the 0.5 s tween. The final step is reported before the completion,
    // and the remaining half second adds no entries.
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "done"}));
    EXPECT_EQ(node().localScale, (Vec2{2, 2}));
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensOnly) {
    Node& a = canvasNode->addChild("A");
    Node& b = canvasNode->addChild("B");
    tween::anchorPosX(a, 10, 1).setEase(Ease::Linear);
    tween::anchorPosX(b, 10, 1).setEase(Ease::Linear).setUnscaled();
    // Set after both tweens exist, so the scale has to be applied while they run. runFor still
    // passes 0.5 s of unscaled time.
    app->time().setTimeScale(0);
    app->runFor(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(a.anchoredPosition.x, 0);
    EXPECT_NEAR(b.anchoredPosition.x, 5, 1e-3);
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        float from, to;
        RotateMode mode;
        float half;
    };
    // Shortest turns by the smaller angle and does not wrap on the way: 350 to 10 goes up by 20
    // through 360, and 0 to 270 goes down by 90, so halfway is -45. Beyond360 makes the full two
    // turns.
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, 360}, {10, 350, RotateMode::Shortest, 0},
        {0, 720, RotateMode::Beyond360, 360}, {0, 270, RotateMode::Shortest, -45},
        {-3, 3, RotateMode::Shortest, 0},
    };
    for (const Case& c : cases) {
        Node& x = canvasNode->addChild("R");
        x.localRotation = c.from;
        tween::rotate(x, c.to, 1, c.mode).setEase(Ease::Linear);
        app->runFor(0.5f, 0.25f);
        EXPECT_NEAR(x.localRotation, c.half, 1e-3) << c.from << "->" << c.to;
        x.destroy();
        frames(1);
    }
}

TEST_F(TweenTest, PathFadeColourFillAndValue) {
    node().anchoredPosition = {0, 0};
    tween::path(node(), {{100, 0}, {100, 100}}, 1).setEase(Ease::Linear);
    auto& group = node().addComponent<CanvasGroup>();
    tween::fade(group, 0, 1).setEase(Ease::Linear);
    Vec4 got{};
    tween::value({0, 0, 0, 0}, {4, 8, 12, 16}, 1, [&](Vec4 v) { got = v; }).setEase(Ease::Linear);
    // Three quarters of the 200 unit path is 150: the whole first leg and half of the second. The
    // fade is at 1 - 0.75 = 0.25, and the last component at 16 * 0.75 = 12.
    app->runFor(0.75f, 0.25f);
    EXPECT_NEAR(node().localPosition().x, 100, 1e-3);
    EXPECT_NEAR(node().localPosition().y, 50, 1e-3);
    EXPECT_NEAR(group.alpha, 0.25f, 1e-3);
    EXPECT_NEAR(got.w, 12, 1e-3);
}

TEST_F(TweenTest, DestroyingTheNodeStopsItsTweens) {
    int done = 0;
    tween::scale(node(), 3.0f, 1).onComplete([&] { ++done; });
    node().destroy();
    // Runs well past the tween's one second, so a completion that survived the node would show.
    app->runFor(2);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, EndlessWiggleKeepsRunningUntilKilledWithCompletion) {
    node().localRotation = -3;
    int done = 0;
    tween::rotate(node(), 3, 0.05f)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Yoyo)
        .onComplete([&] { ++done; });
    // Runs 200 loops of 0.05 s. The bounds allow 0.001 for rounding, so an error that built up
    // from loop to loop would be caught.
    app->runFor(10, 0.01f);
    EXPECT_EQ(tween::count(node()), 1);
    EXPECT_GE(node().localRotation, -3.001f);
    EXPECT_LE(node().localRotation, 3.001f);
    // An endless loop has no end of its own, so killing it with completion is what runs the
    // handler here.
    tween::kill(node(), true);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ATweenAndAWaitStartedInTheSameFrameEndInTheSameFrame) {
    // Both made inside a frame, as a click handler would.
    struct Starter : Behaviour {
        std::uint64_t tweenDone = 0, waitDone = 0;
        void onStart() override {
            App& app = App::instance();
            tween::scale(node(), 2.0f, 0.3f).onComplete([&] {
                tweenDone = app.time().frameCount();
            });
            // The pointers are passed as parameters because the coroutine copies those into its
            // frame. Captures would live in the temporary lambda object, which is gone by the time
            // the wait resumes.
            startSequence([](Starter* self, App* a) -> Sequence {
                co_await wait(0.3f);
                self->waitDone = a->time().frameCount();
            }(this, &app));
        }
    };
    auto& s = node().addComponent<Starter>();
    app->runFor(1, 0.1f);
    // With steps of 0.1 s, a start in frame 1 and 0.3 s to go lead to frame 4 for both.
    EXPECT_EQ(s.tweenDone, 4u);
    EXPECT_EQ(s.waitDone, 4u);
}
