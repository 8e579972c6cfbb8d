// The board screen in a headless game: how long the main thread's frames take while the
// computer thinks at "Expert" and when a move is saved, and how much memory a running game holds.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "../common/HeadlessEnv.h"
#include "ai/ChessAIMng.h"
#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "board/GamePageMng.h"
#include "board/PromotionPanel.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "rules/ChessMng.h"

namespace {

// accelerated: a window on the offscreen video driver drawn through OpenGL (Mesa), as the game
// draws on a device; otherwise the headless software renderer.
// onDisk: the stores write their files (in CHESS_DATA_DIR), as they do for the player.
std::unique_ptr<platform::App> openGame(const GameLaunch& launch, int width = 720,
                                        int height = 1280, bool accelerated = false,
                                        bool onDisk = false) {
    HeadlessEnv();
    if (!onDisk) {
        platform::PreferenceStore::useMemoryOnly();
        platform::SavePackage::useMemoryOnly();
    }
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

void tap(platform::App& app, platform::Vec2 at, bool timedRelease, double* releaseMs) {
    app.input().pushPointer(platform::Input::PointerPhase::Down, at);
    app.step(1.0f / 60);
    app.input().pushPointer(platform::Input::PointerPhase::Up, at);
    const auto start = std::chrono::steady_clock::now();
    app.step(1.0f / 60);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (timedRelease) *releaseMs = took.count();
}

// A two-player game `plies` half-moves long, of the same moves on every run.
void playInto(int plies) {
    ChessMng& chess = ChessMng::Instance();
    chess.GameStart(BoardUIMng::StartFen);
    std::mt19937 random(7);
    while (static_cast<int>(chess.History.size()) < plies) {
        const std::vector<Move> moves = chess.GetMove(true, -1);
        const Move& move = moves[random() % moves.size()];
        chess.ExecuteMove(move, false);
        if (chess.GameOver()) chess.UndoMove();
    }
}

// The frame in which the person's second tap completes a move: the move is made and shown and
// the game saved (XML of the whole history, the store written atomically to the disk), drawing
// included, in a game of the given length on the stores' real files. Each iteration takes the
// move back afterwards (untimed) so the game keeps its length. Also the save alone.
void BM_FrameThatSavesAMove(benchmark::State& state) {
    const std::string folder = "/tmp/chess-bench-save-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    setenv("CHESS_DATA_DIR", folder.c_str(), 1);
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    auto app = openGame(launch, 720, 1280, false, true);
    if (platform::PreferenceStore::instance().file().empty()) {
        state.SkipWithError("the stores were made memory-only before this benchmark");
        return;
    }
    BoardUIMng& board = *BoardUIMng::Instance();
    playInto(static_cast<int>(state.range(0)));
    board.GameInit();
    board.ChangePlayer();
    app->runFor(0.5f);
    double idle = 0;
    for (int i = 0; i < 30; ++i) {
        const auto start = std::chrono::steady_clock::now();
        app->step(1.0f / 60);
        idle += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    double longest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        ChessMng& chess = ChessMng::Instance();
        const Move move = chess.GetMove(true, -1).front();
        double ms = 0;
        tap(*app, board.CellOf(move.from).position(), false, &ms);
        tap(*app, board.CellOf(move.to).position(), true, &ms);
        if (board.promotionPanel && board.promotionPanel->node().activeSelf())
            board.promotionPanel->ClickPiece(4);
        state.PauseTiming();
        longest = std::max(longest, ms);
        total += ms;
        ++frames;
        app->runFor(0.4f);
        GamePageMng::Instance()->ClickUndo();
        app->runFor(0.4f);
        state.ResumeTiming();
    }
    double saveLongest = 0, saveTotal = 0;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        board.SaveAfterMove();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        saveLongest = std::max(saveLongest, took.count());
        saveTotal += took.count();
    }
    state.counters["idle_frame_mean_ms"] = idle / 30;
    state.counters["frame_with_save_mean_ms"] = total / std::max(frames, 1);
    state.counters["frame_with_save_longest_ms"] = longest;
    state.counters["save_mean_ms"] = saveTotal / 20;
    state.counters["save_longest_ms"] = saveLongest;
    state.counters["store_kb"] =
        std::filesystem::file_size(platform::PreferenceStore::instance().file()) / 1024.0;
    app.reset();
    std::filesystem::remove_all(folder);
}
// First: the other benchmarks keep their stores in memory, for good.
BENCHMARK(BM_FrameThatSavesAMove)
    ->ArgName("plies")
    ->Arg(10)
    ->Arg(120)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Each iteration: the computer (White, "Expert", or level 10, Stockfish at full strength in its
// own process) is to move in a middle game; every frame until its move is on the board is timed,
// drawing (on a surface or window of the given size, software or OpenGL) included. The frames
// before the search began are the baseline of the same screen.
void BM_LongestFrameWhileExpertThinks(benchmark::State& state) {
    const int level = static_cast<int>(state.range(3));
    GameLaunch launch;
    launch.setup.level = level;
    launch.setup.playerWhite = false;
    auto app = openGame(launch, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                        state.range(2) != 0);
    double longest = 0, longestIdle = 0;
    int thinkingFrames = 0;
    for (auto _ : state) {
        BoardUIMng& board = *BoardUIMng::Instance();
        board.StartNewGame(GameSetup::VsComputer(level, false));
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
    ->ArgNames({"width", "height", "opengl", "level"})
    ->Args({720, 1280, 0, 5})
    ->Args({360, 640, 0, 5})
    ->Args({720, 1280, 1, 5})
    ->Args({720, 1280, 0, 10})
    ->Args({720, 1280, 1, 10})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Resident memory after a few moves of a two-player game with every panel built.
void BM_ResidentMemoryOfARunningGame(benchmark::State& state) {
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    auto app = openGame(launch);
    for (auto _ : state) {
        app->runFor(2.0f);
    }
    state.counters["resident_mb"] = residentMegabytes();
}
BENCHMARK(BM_ResidentMemoryOfARunningGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
