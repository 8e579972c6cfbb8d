// The board screen in a headless game: how long the main thread's frames take while the
// computer thinks at "Expert", and how much memory a running game holds.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "ai/ChessAIMng.h"
#include "board/BoardUIMng.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "rules/ChessMng.h"
#include "screens/GameScene.h"

namespace {

// accelerated: a window on the offscreen video driver drawn through OpenGL (Mesa), as the game
// draws on a device; otherwise the headless software renderer.
std::unique_ptr<platform::App> openGame(const GameLaunch& launch, int width = 720,
                                        int height = 1280, bool accelerated = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CHESS_LOG_QUIET", "1", 0);
    platform::PreferenceStore::useMemoryOnly();
    platform::SavePackage::useMemoryOnly();
    platform::AppConfig config;
    config.width = width;
    config.height = height;
    config.headless = !accelerated;
    config.backend = accelerated ? platform::Renderer::Backend::Accelerated
                                 : platform::Renderer::Backend::Software;
    auto app = std::make_unique<platform::App>(config);
    app->registerScene(GameScene::Name,
                       [launch](platform::Node& root) { GameScene::Build(root, launch); });
    app->loadScene(GameScene::Name);
    app->step(0);
    return app;
}

bool thinking() {
    return ChessAIMng::Instance().thinking.load(std::memory_order_acquire);
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Each iteration: the computer (White, "Expert") is to move in a middle game; every frame until
// its move is on the board is timed, drawing (on a surface or window of the given size, software
// or OpenGL) included. The frames before the search began are the baseline of the same screen.
void BM_LongestFrameWhileExpertThinks(benchmark::State& state) {
    GameLaunch launch;
    launch.level = 5;
    launch.playerWhite = false;
    auto app = openGame(launch, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                        state.range(2) != 0);
    double longest = 0, longestIdle = 0;
    int thinkingFrames = 0;
    for (auto _ : state) {
        BoardUIMng& board = *BoardUIMng::Instance();
        board.StartNewGame(5, false, 1, 1, true);
        board.StopComputerTurn();
        // A busy middle game keeps the search going for many frames.
        ChessMng::Instance().GameStart(
            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
        board.GameInit();
        board.ChangePlayer();
        // The board belongs to the worker while it thinks: look only once it is done.
        while (thinking() || ChessMng::Instance().History.empty()) {
            const auto start = std::chrono::steady_clock::now();
            app->step(1.0f / 60);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            if (thinking()) {
                longest = std::max(longest, took.count());
                ++thinkingFrames;
            } else {
                longestIdle = std::max(longestIdle, took.count());
            }
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_idle_frame_ms"] = longestIdle;
    state.counters["frames_while_thinking"] = thinkingFrames;
    ChessAIMng::Instance().StopSearch();
}
BENCHMARK(BM_LongestFrameWhileExpertThinks)
    ->ArgNames({"width", "height", "opengl"})
    ->Args({720, 1280, 0})
    ->Args({360, 640, 0})
    ->Args({720, 1280, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Resident memory after a few moves of a two-player game with every panel built.
void BM_ResidentMemoryOfARunningGame(benchmark::State& state) {
    GameLaunch launch;
    launch.onePlayer = false;
    auto app = openGame(launch);
    for (auto _ : state) {
        app->runFor(2.0f);
    }
    state.counters["resident_mb"] = residentMegabytes();
}
BENCHMARK(BM_ResidentMemoryOfARunningGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
