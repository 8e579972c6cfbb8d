// Start-up and the way from the home screen to a running game: how long the splash's first
// frame takes to appear and the longest frame of the change to the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "../common/HeadlessEnv.h"
#include "Util/UtilTool.h"
#include "app/scene/GameScene.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "screens/SplashManager.h"
#include "screens/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<platform::App> openApp(bool accelerated) {
    HeadlessEnv();
    platform::PreferenceStore::useMemoryOnly();
    platform::SavePackage::useMemoryOnly();
    platform::AppConfig config;
    config.headless = !accelerated;
    config.backend = accelerated ? platform::Renderer::Backend::Accelerated
                                 : platform::Renderer::Backend::Software;
    // The picture tables point into the previous App's textures.
    UtilTool::Reset();
    auto app = std::make_unique<platform::App>(config);
    app->registerScene(SplashManager::SceneName, SplashManager::Build);
    app->registerScene(GameScene::Name, [](platform::Node& root) { GameScene::Build(root); });
    return app;
}

// From nothing to the splash's first frame drawn.
void BM_SplashFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto app = openApp(state.range(0) != 0);
        app->sound().loadFolder("Sounds");
        app->loadScene(SplashManager::SceneName);
        app->step(0);
        benchmark::DoNotOptimize(app.get());
    }
}
BENCHMARK(BM_SplashFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The home screen's "Play" of a two-player game until the board is up: every frame's cost.
void BM_HomeToGame(benchmark::State& state) {
    double longest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = openApp(state.range(0) != 0);
        app->loadScene(GameScene::Name);
        app->step(0);
        app->runFor(3.5f);
        state.ResumeTiming();
        UIManager::Instance()->startGame(GameSetup::TwoPlayers());
        for (int i = 0; i < 240; ++i) {
            const auto start = Clock::now();
            app->step(1.0f / 60);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
}
BENCHMARK(BM_HomeToGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
