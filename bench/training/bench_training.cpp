// Training: the rating update, reading the library, choosing and opening the next puzzle (over a
// library of 5,000), and the same through the screen to its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../common/HeadlessEnv.h"
#include "app/scene/GameScene.h"
#include "platform/app/App.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SavePackage.h"
#include "training/Glicko2.h"
#include "training/PuzzlePicker.h"
#include "training/TrainingAttempt.h"
#include "training/TrainingScreen.h"
#include "training/TrainingStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int LibrarySize = 5000;

std::string ShippedText() {
    std::string error;
    return platform::readWholeFile(platform::resourceRoot() / TrainingLibrary::File, &error)
        .value_or("");
}

// The shipped puzzles again and again under new ids and spread ratings, to 5,000 lines.
TrainingLibrary FullSizeLibrary() {
    const TrainingLibrary shipped = TrainingLibrary::Parse(ShippedText());
    std::string text;
    for (int i = 0; i < LibrarySize && !shipped.Puzzles().empty(); ++i) {
        const TrainingPuzzle& p = shipped.Puzzles()[i % shipped.Puzzles().size()];
        std::string moves;
        for (const std::string& m : p.moves) moves += (moves.empty() ? "" : " ") + m;
        text += "b" + std::to_string(i) + "\t" + p.fen + "\t" + moves + "\t" +
                std::to_string(600 + (i * 7) % 2200) + "\tfork short\n";
    }
    return TrainingLibrary::Parse(text);
}

void BM_RatingUpdate(benchmark::State& state) {
    Glicko2::Rating rating{1500, 350, 0.06};
    const Glicko2::Game game{1550, 80, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(rating = Glicko2::Update(rating, {&game, 1}, 0.5));
        rating.deviation = 120;
    }
}
BENCHMARK(BM_RatingUpdate);

void BM_ReadShippedLibrary(benchmark::State& state) {
    const std::string text = ShippedText();
    for (auto _ : state) benchmark::DoNotOptimize(TrainingLibrary::Parse(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadShippedLibrary)->Unit(benchmark::kMillisecond);

// The rules' part of "Next": the choice among 5,000 with 2,000 seen, and the attempt's start.
void BM_ChooseAndBeginNext(benchmark::State& state) {
    const TrainingLibrary library = FullSizeLibrary();
    TrainingProgress progress;
    for (int i = 0; i < 2000; ++i) progress.results["b" + std::to_string(i * 2)] = i % 3 != 0;
    TrainingAttempt attempt;
    uint64_t random = 1;
    for (auto _ : state) {
        const std::optional<int> pick = PuzzlePicker::Rated(library, progress, "", random++);
        benchmark::DoNotOptimize(attempt.Begin(library.Puzzles()[*pick]));
    }
    state.counters["puzzles"] = static_cast<double>(library.Puzzles().size());
}
BENCHMARK(BM_ChooseAndBeginNext)->Unit(benchmark::kMicrosecond);

// Through the screen: from the press of "Next" (a new rated puzzle) to its first frame drawn.
void BM_NextPuzzleToFirstFrame(benchmark::State& state) {
    HeadlessEnv();
    platform::PreferenceStore::useMemoryOnly();
    platform::SavePackage::useMemoryOnly();
    TrainingStore::useMemoryOnly();
    platform::AppConfig config;
    config.width = 720;
    config.height = 1280;
    config.headless = true;
    platform::App app(config);
    app.registerScene(GameScene::Name, [](platform::Node& root) { GameScene::Build(root); });
    app.loadScene(GameScene::Name);
    app.step(0);
    app.runFor(3.5f);
    TrainingScreen& screen = *TrainingScreen::Instance();
    const auto first = Clock::now();
    screen.Open(TrainingSession::Mode::Rated);
    app.step(1.0f / 60);
    state.counters["first_open_ms"] =
        std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    for (auto _ : state) {
        // The opening move played out and the puzzle decided (a hint), as before a press of Next.
        app.runFor(1.5f);
        screen.ShowHint();
        const std::string before = screen.Session()->Puzzle()->id;
        const auto start = Clock::now();
        screen.Next();
        app.step(1.0f / 60);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (screen.Session()->Puzzle()->id == before) state.SkipWithError("Next opened no puzzle");
    }
}
BENCHMARK(BM_NextPuzzleToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
