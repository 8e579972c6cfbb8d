/*
 * Checks when sequences, which are coroutines tied to a node, resume and end. Each runs up to its
 * first wait before startSequence returns and is then resumed from the app's frames, until its
 * body ends, its handle is stopped or its node is destroyed. Lambda sequences keep their captures
 * in the lambda object and not in the coroutine, so the tests hold the lambda in a local that
 * outlives the frames they run.
 */
#include "platform/sequence/Sequence.h"
#include "Fixture.h"

using namespace platform;

namespace {
Sequence waits(std::vector<double>& marks, App& app, float a, float b) {
    co_await wait(a);
    marks.push_back(app.time().time());
    co_await wait(b);
    marks.push_back(app.time().time());
}
}  // namespace

using SequenceTest = HeadlessTest;

TEST_F(SequenceTest, ConsecutiveWaitsResumeInTheFrameThatCrossesTheirSum) {
    struct Case {
        float dt;
        double first, second;
    };
    // 0.6 s then 0.3 s: the second wait counts from 0.6, not from the frame that noticed it.
    const Case cases[] = {
        {0.25f, 0.75, 1.0}, {0.1f, 0.6, 0.9}, {1.0f / 60, 0.6, 0.9}, {0.4f, 0.8, 1.2}};
    // With 0.25 s frames, 0.6 is crossed at 0.75 and 0.9 at 1.0; counted from 0.75, the second
    // wait would end at 1.05 and resume only at 1.25. With 0.1 s frames the deadlines fall on a
    // frame, which must count and not slip to the next through rounding.
    for (const Case& c : cases) {
        makeApp(720, 1280);
        std::vector<double> marks;
        startSequence(*canvasNode, waits(marks, *app, 0.6f, 0.3f));
        app->runFor(2, c.dt);
        ASSERT_EQ(marks.size(), 2u) << c.dt;
        EXPECT_NEAR(marks[0], c.first, 1e-4) << c.dt;
        EXPECT_NEAR(marks[1], c.second, 1e-4) << c.dt;
    }
}

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWaitThenOneStepPerFrame) {
    std::vector<int> log;
    auto seq = [&]() -> Sequence {
        log.push_back(1);
        co_await nextFrame();
        log.push_back(2);
        co_await nextFrame();
        log.push_back(3);
    };
    startSequence(*canvasNode, seq());
    EXPECT_EQ(log, (std::vector<int>{1}));
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    frames(5);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(SequenceTest, WaitWhileResumesInTheFirstFrameTheConditionIsFalse) {
    bool thinking = true;
    int resumedAt = -1;
    auto seq = [&]() -> Sequence {
        co_await waitWhile([&] { return thinking; });
        resumedAt = static_cast<int>(app->time().frameCount());
    };
    startSequence(*canvasNode, seq());
    frames(3);
    EXPECT_EQ(resumedAt, -1);
    thinking = false;
    frames(1);
    EXPECT_EQ(resumedAt, 4);
}

TEST_F(SequenceTest, StopByHandleAndByDestroyingTheOwner) {
    int ticks = 0;
    auto forever = [&]() -> Sequence {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    };
    Node& owner = canvasNode->addChild("Owner");
    SequenceHandle a = startSequence(*canvasNode, forever());
    SequenceHandle b = startSequence(owner, forever());
    frames(2);
    // Each sequence ticks once when started and once per frame: 2 * (1 + 2) = 6.
    EXPECT_EQ(ticks, 6);
    a.stop();
    EXPECT_FALSE(a.running());
    owner.destroy();
    frames(1);  // the last step of b runs in this frame, before the owner goes
    int after = ticks;
    frames(3);
    EXPECT_EQ(ticks, after);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(app->sequences().count(), 0);
}

TEST_F(SequenceTest, ASequenceStartsAndAwaitsAnother) {
    std::vector<std::string> log;
    auto inner = [&]() -> Sequence {
        log.push_back("inner start");
        co_await wait(0.5f);
        log.push_back("inner end");
    };
    auto outer = [&]() -> Sequence {
        co_await inner();
        log.push_back("outer after inner");
        // Awaiting inner() runs it as part of outer, while startSequence runs it on its own, so
        // outer has to poll the handle.
        SequenceHandle h = startSequence(*canvasNode, inner());
        co_await waitWhile([h] { return h.running(); });
        log.push_back("outer end");
    };
    startSequence(*canvasNode, outer());
    app->runFor(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer after inner",
                                             "inner start", "inner end", "outer end"}));
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    SequenceHandle self;
    int after = 0;
    auto seq = [&]() -> Sequence {
        // This wait comes first because self is assigned only after startSequence returns, and the
        // body up to here runs before that.
        co_await nextFrame();
        // Stopping does not leave the body at once: it goes on to the next co_await and is not
        // resumed from there.
        self.stop();
        co_await nextFrame();
        ++after;
    };
    self = startSequence(*canvasNode, seq());
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.running());
}
