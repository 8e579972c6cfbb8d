// One frame of a board-sized scene at 720 x 1280: background, board, 64 cells, 32 pieces,
// 20 labels, a running tween on each piece. Run with SDL_VIDEODRIVER=offscreen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "AllocationCounter.h"
#include "platform/app/App.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Adds a one-colour picture to the app's textures. The colour is packed for SDL's byte-ordered
// RGBA32, so on a little-endian machine it reads as alpha, blue, green, red: 0xff402010 is opaque
// with red 0x10 and blue 0x40.
const Sprite* picture(App& app, const char* name, int w, int h, Uint32 rgba, bool holes) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, rgba);
    if (holes) {
        // A transparent corner a quarter of each side long, 45 x 45 pixels for the 180 x 180
        // piece.
        SDL_Rect corner{0, 0, w / 4, h / 4};
        SDL_FillRect(s, &corner, 0);
    }
    const Sprite* sprite = app.textures().add("Bench", name, s);
    SDL_FreeSurface(s);
    return sprite;
}

void buildBoardScene(App& app, bool tweens) {
    Node& canvasNode = app.sceneRoot().addChild("Canvas");
    canvasNode.addComponent<Canvas>();
    Node& bg = canvasNode.addChild("Background");
    bg.setAnchors({0, 0}, {1, 1});
    bg.sizeDelta = {0, 0};
    bg.addComponent<Image>(*picture(app, "bg", 360, 640, 0xff402010, false));
    Node& board = canvasNode.addChild("Board");
    board.sizeDelta = {720, 720};
    board.addComponent<Image>(*picture(app, "board", 360, 360, 0xff80a0c0, false));
    const Sprite* piece = picture(app, "piece", 180, 180, 0xfff0f0f0, true);
    int pieces = 0;
    for (int i = 0; i < 64; ++i) {
        Node& cell = board.addChild("Cell");
        // Column i / 8 and row i % 8, measured from the board's middle: 3.5 cells of 90 put the
        // first centre at -315 and the last at 315, so the cells fill the 720 board exactly.
        cell.anchoredPosition = {(i / 8 - 3.5f) * 90, (i % 8 - 3.5f) * 90};
        cell.sizeDelta = {90, 90};
        cell.addComponent<Image>().color = Color::clear();  // untouched cells are invisible
        // Rows 0, 1, 6 and 7 of each column, which gives 4 x 8 = 32 pieces.
        if (i % 8 < 2 || i % 8 > 5) {
            Node& p = cell.addChild("Piece");
            p.sizeDelta = {90, 90};
            p.addComponent<Image>(*piece);
            if (tweens) tween::localMoveY(p, 10, 0.5f).setLoops(-1, LoopType::Yoyo);
            ++pieces;
        }
    }
    for (int i = 0; i < 20; ++i) {
        Node& label = canvasNode.addChild("Label");
        label.anchoredPosition = {(i % 2 ? 180.0f : -180.0f), -420.0f - (i / 2) * 40};
        label.sizeDelta = {340, 40};
        label.addComponent<Text>("Label " + std::to_string(i), 28, Color::white());
    }
}

void frame(benchmark::State& state, bool headless, Renderer::Backend backend, bool tweens) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AppConfig c;
    c.headless = headless;
    c.backend = backend;
    App app(c);
    // An accelerated renderer may not exist on this machine; the run is then reported as an error,
    // not as a time.
    if (!app.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    buildBoardScene(app, tweens);
    // Ten frames go by before the count is read, so what the first ones allocate is not charged to
    // the measured frames.
    for (int i = 0; i < 10; ++i) app.step(1.0f / 60);
    const std::uint64_t before = allocationCount();
    for (auto _ : state) app.step(1.0f / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocationCount() - before) / state.iterations());
}

void BM_FrameSoftware(benchmark::State& s) {
    frame(s, true, Renderer::Backend::Software, true);
}
// Without tweens nothing in the scene moves, so the gap to BM_FrameSoftware is the cost of the 32
// moving pieces.
void BM_FrameSoftwareSteady(benchmark::State& s) {
    frame(s, true, Renderer::Backend::Software, false);
}
void BM_FrameOpenGL(benchmark::State& s) {
    frame(s, false, Renderer::Backend::Accelerated, true);
}
void BM_FrameOpenGLSteady(benchmark::State& s) {
    frame(s, false, Renderer::Backend::Accelerated, false);
}

// From nothing to the first drawn frame (headless, software).
void BM_StartupToFirstFrame(benchmark::State& state) {
    // The App is built and destroyed inside the loop, so its teardown is part of the time too.
    for (auto _ : state) {
        AppConfig c;
        App app(c);
        buildBoardScene(app, true);
        app.step(1.0f / 60);
    }
}

}  // namespace

BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_FrameSoftwareSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_FrameOpenGLSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
