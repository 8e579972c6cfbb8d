/*
 * Checks when an App calls the hooks of its behaviours, switches scenes and quits, and tries its
 * random numbers and sound. Recorder writes the name of each hook to the test's log, and most hook
 * tests compare the whole list, so an extra or missing call fails as much as a wrong order.
 * Creating and enabling happen inside addComponent, while start, update and the scene switch wait
 * for a frame.
 */
#include <algorithm>
#include <csignal>
#include <fstream>
#include "../base/ProcessDataFolder.h"
#include "Fixture.h"

#include "platform/audio/Sound.h"
#include "platform/base/Log.h"
#include "platform/scene/Behaviour.h"

using namespace platform;

namespace {
struct Recorder : Behaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void onCreate() override { log->push_back("create"); }
    void onEnable() override { log->push_back("enable"); }
    void onStart() override { log->push_back("start"); }
    void onUpdate(float) override { log->push_back("update"); }
    void onDisable() override { log->push_back("disable"); }
    void onDestroy() override { log->push_back("destroy"); }
    void onAppPaused() override { log->push_back("paused"); }
    void onAppResumed() override { log->push_back("resumed"); }
    void onAppQuitting() override { log->push_back("quitting"); }
};
using Log_ = std::vector<std::string>;
}  // namespace

class LifecycleTest : public HeadlessTest {
protected:
    Log_ log;  // outlives the App, whose teardown still reports to it
};

TEST_F(LifecycleTest, BehaviourHooksInOrder) {
    Node& n = canvasNode->addChild("N");
    n.addComponent<Recorder>(&log);
    EXPECT_EQ(log, (Log_{"create", "enable"}));
    frames(2);
    EXPECT_EQ(log, (Log_{"create", "enable", "start", "update", "update"}));
    log.clear();
    canvasNode->setActive(false);  // through the parent
    // The frame run while disabled adds no update, and enabling again does not repeat start.
    frames(1);
    canvasNode->setActive(true);
    frames(1);
    n.destroy();
    frames(1);
    EXPECT_EQ(log, (Log_{"disable", "enable", "update", "disable", "destroy"}))
        << "a destroyed node's behaviours get no more updates";
}

TEST_F(LifecycleTest, InactiveCreationWaitsForActivationToStart) {
    Node& n = canvasNode->addChild("N");
    n.setActive(false);
    n.addComponent<Recorder>(&log);
    frames(1);
    EXPECT_EQ(log, (Log_{"create"}));
    n.setActive(true);
    frames(1);
    EXPECT_EQ(log, (Log_{"create", "enable", "start", "update"}));
}

TEST_F(LifecycleTest, PauseResumeQuitReachEveryBehaviourAndPauseStopsTheClock) {
    Node& n = canvasNode->addChild("N");
    // The node is inactive, so enable and start are absent from the expected log, yet the app-wide
    // hooks still reach it.
    n.setActive(false);
    n.addComponent<Recorder>(&log);
    std::vector<App::Lifecycle> heard;
    app->addLifecycleListener([&](App::Lifecycle l) { heard.push_back(l); });
    app->pause();
    // Repeating pause, or quit below, has no effect: hooks and listeners hear of each once.
    app->pause();
    double before = app->time().time();
    app->runFor(1);
    EXPECT_EQ(app->time().time(), before) << "no frames run while paused";
    app->resume();
    app->quit();
    app->quit();
    EXPECT_EQ(log, (Log_{"create", "paused", "resumed", "quitting"}));
    EXPECT_EQ(heard, (std::vector<App::Lifecycle>{App::Lifecycle::Paused, App::Lifecycle::Resumed,
                                                  App::Lifecycle::Quitting}));
    EXPECT_TRUE(app->quitting());
}

TEST_F(LifecycleTest, SigtermRunsTheQuittingHandlers) {
    canvasNode->addChild("N").addComponent<Recorder>(&log);
    // Unhandled, SIGTERM would end the test process here, so the app must have taken over the
    // signal by now.
    raise(SIGTERM);
    frames(1);
    EXPECT_TRUE(app->quitting());
    EXPECT_EQ(log.back(), "quitting");
}

TEST_F(LifecycleTest, ScenesSwitchAtTheEndOfTheFrameKeepingPersistentNodes) {
    int built = 0;
    app->registerScene("GameScene", [&](Node& root) {
        ++built;
        root.addChild("Fresh");
    });
    Node& kept = canvasNode->addChild("Kept");
    kept.addComponent<Recorder>(&log);
    // Kept starts under the Canvas that the switch removes. Afterwards it is the same node, found
    // at the top level, and was not destroyed on the way.
    app->keepAcrossScenes(kept);
    app->loadScene("GameScene");
    EXPECT_EQ(built, 0);
    frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(app->sceneName(), "GameScene");
    EXPECT_NE(app->find("Fresh"), nullptr);
    EXPECT_EQ(app->find("Canvas"), nullptr);
    EXPECT_EQ(app->find("Kept"), &kept);
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroy"), 0);
    LogCapture capture;
    app->loadScene("NoSuchScene");
    frames(1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "NoSuchScene"));
    EXPECT_EQ(app->sceneName(), "GameScene");
}

TEST_F(LifecycleTest, DeviceRandomIntegersCoverTheRangeInclusively) {
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i) {
        int v = app->device().randomInt(0, 3);
        // The asserts end the test before a value outside 0 to 3 could index past seen. With 400
        // fair draws the chance of missing one of the four values is about 4 * 0.75^400, far below
        // 1e-40.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        ++seen[v];
    }
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_EQ(app->device().randomInt(5, 5), 5);
    // Bounds in the wrong order give the first one.
    EXPECT_EQ(app->device().randomInt(5, 2), 5);
    EXPECT_EQ(app->device().orientation(), Orientation::Portrait);
}

TEST_F(LifecycleTest, SoundPlaysOverlappingClipsOnTheDummyDevice) {
    LogCapture capture;
    EXPECT_TRUE(app->sound().available());
    auto dir = ProcessDataFolder() / "sound";
    std::filesystem::create_directories(dir);
    {
        // A short silent 16-bit mono WAV.
        std::ofstream f(dir / "click.wav", std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<char*>(&v), 2); };
        // 2205 samples at 22050 Hz last 0.1 s and take 4410 bytes, so the RIFF size is 36 + 4410 =
        // 4446 and the byte rate 22050 * 2 = 44100. The helpers write the machine's byte order,
        // which matches WAV on a little-endian one.
        const uint32_t samples = 2205;
        f.write("RIFF", 4), u32(36 + samples * 2), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
        u32(22050), u32(44100), u16(2), u16(16), f.write("data", 4), u32(samples * 2);
        for (uint32_t i = 0; i < samples; ++i) u16(0);
    }
    // The block above has closed the file, so all of it is written out before the folder is read.
    EXPECT_EQ(app->sound().loadFolder(dir), 1);
    for (int i = 0; i < 20; ++i) app->sound().play("click", 0.5f);
    EXPECT_FALSE(capture.contains(LogLevel::Error, "Sound"));
    app->sound().play("missing");
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "missing"));
}
