// Finished games looked at again: the engine's review of a 40-move game on its worker (and
// the longest main-thread frame of the replay screen meanwhile), and the games screen over 500
// games (opening it, and its longest frame while the list scrolls).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "../common/HeadlessEnv.h"
#include "ai/ChessAIMng.h"
#include "ai/GameReview.h"
#include "app/scene/GameScene.h"
#include "history/GamesScreen.h"
#include "history/PgnRecord.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A game of 40 moves each, the same on every run: a short opening, then each side plays the
// review search's own choice.
std::string FortyMoveGame() {
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    ChessMng scratch;
    ChessAIMng search(scratch);
    search.SetLimits({.level = 2});
    std::vector<std::string> san;
    for (const char* opening : {"Pe2-e4", "Pe7-e5", "Ng1-f3", "Nb8-c6", "Bf1-b5", "Pa7-a6"}) {
        const Move move = *chess.MoveFromSan(opening);
        san.push_back(Pgn::San(chess, move));
        chess.ExecuteMove(move, false);
    }
    while (san.size() < 80 && !chess.GameOver()) {
        const PositionScore score = GameReview::Analyse(search, scratch, chess.GenerateFEN());
        Move move = score.best;
        for (const Move& legal : chess.GetMove(true, -1))
            if (legal == move) move = legal;
        san.push_back(Pgn::San(chess, move));
        chess.ExecuteMove(move, false);
    }
    std::string text = "[Event \"Casual game\"]\n[White \"Player 1\"]\n[Black \"Player 2\"]\n\n";
    for (size_t i = 0; i < san.size(); ++i)
        text += (i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " : "") + san[i] + " ";
    return text + "*\n";
}

// Gives an empty folder whose name ends in the process id, so two runs at the same time keep
// apart. Whatever an earlier process with the same id left there is removed first; the caller
// deletes the folder at the end.
std::filesystem::path Folder(const char* name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::unique_ptr<platform::App> OpenHome() {
    HeadlessEnv();
    platform::PreferenceStore::useMemoryOnly();
    platform::SavePackage::useMemoryOnly();
    platform::AppConfig config;
    config.width = 720;
    config.height = 1280;
    config.headless = true;
    auto app = std::make_unique<platform::App>(config);
    app->registerScene(GameScene::Name, [](platform::Node& root) { GameScene::Build(root); });
    app->loadScene(GameScene::Name);
    app->step(0);
    app->runFor(3.5f);
    return app;
}

// Argument 0: Stockfish at the review's fixed effort; 1: the own search standing in for it.
void BM_ReviewFortyMoveGame(benchmark::State& state) {
    const std::optional<PgnRecord::Line> line = PgnRecord::Parse(FortyMoveGame())->Replay();
    const Reviewer reviewer = state.range(0) == 0 ? Reviewer::Stockfish : Reviewer::OwnSearch;
    for (auto _ : state) {
        GameReview review(line->fens, line->moves, reviewer);
        // 0: as many Stockfish processes as the game starts on this machine.
        if (state.range(1) > 0) review.SetEngines(static_cast<int>(state.range(1)));
        const auto start = Clock::now();
        review.Start();
        while (review.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(review.Done());
    }
    state.counters["positions"] = static_cast<double>(line->fens.size());
    state.counters["engines"] =
        state.range(1) > 0 ? static_cast<double>(state.range(1)) : GameReview::DefaultEngines();
}
// Stockfish as the game runs it here, Stockfish in one process (as in the browser), own search.
BENCHMARK(BM_ReviewFortyMoveGame)
    ->ArgNames({"own_search", "engines"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The replay screen's frames while its review runs, and its first frame when opened again.
void BM_ReplayFramesDuringReview(benchmark::State& state) {
    const std::filesystem::path folder = Folder("chess-bench-replay-");
    const std::filesystem::path file = folder / "game-20261225-100000.pgn";
    { std::ofstream(file) << FortyMoveGame(); }
    auto app = OpenHome();
    GamesScreen& games = *GamesScreen::Instance();
    games.Open(folder);
    double longest = 0, reopen = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        // A review kept by the previous iteration would be found on opening and leave nothing to
        // measure, so its file goes first.
        std::filesystem::remove(GameArchive::ReviewFile(file));
        ReplayScreen& replay = games.Replay();
        replay.Open(file);
        while (!replay.Review()->Complete()) {
            const auto start = Clock::now();
            // Frames follow each other without waiting, each advancing the game by 1/60 s, so
            // their number depends on how long the review takes.
            app->step(1.0f / 60);
            const double ms = Ms(Clock::now() - start);
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
        app->step(1.0f / 60);  // keeps the review
        replay.Close();
        // This opening finds the review already kept. Each iteration overwrites reopen, so the
        // counter reports the last one.
        const auto start = Clock::now();
        replay.Open(file);
        app->step(1.0f / 60);
        reopen = Ms(Clock::now() - start);
        replay.Close();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
    state.counters["reopen_first_frame_ms"] = reopen;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReplayFramesDuringReview)->Unit(benchmark::kMillisecond)->Iterations(2);

// Texts of the list's rows rendered so far.
int RowTextRenders(platform::App& app) {
    // A running total over the pooled rows, to be read before and after a frame and subtracted.
    // The paths repeat the screen's node names and have to change with them.
    int renders = 0;
    for (int k = 0; k < GamesScreen::PooledRows; ++k)
        for (const char* label : {"Date", "Mode", "Result"})
            renders +=
                app.find("Canvas/GamesScreen/List/Content/Row" + std::to_string(k) + "/" + label)
                    ->getComponent<platform::Text>()
                    ->renderCount();
    return renders;
}

// 500 games in the folder: opening the list (with its first frame), then the longest frame
// while it scrolls from top to bottom.
void BM_GamesScreenWith500Games(benchmark::State& state) {
    const std::filesystem::path folder = Folder("chess-bench-games-");
    const std::string game = FortyMoveGame();
    for (int i = 0; i < 500; ++i) {
        char name[64];
        // The day stays within 1 to 28, so it exists in every month; hour and minute alone already
        // tell the 500 files apart. For i = 499 the name holds month 6, day 24, 08:19.
        std::snprintf(name, sizeof name, "game-2026%02d%02d-%02d%02d00.pgn", 1 + i / 28 % 12,
                      1 + i % 28, i / 60 % 24, i % 60);
        std::ofstream(folder / name) << game;
    }
    auto app = OpenHome();
    GamesScreen& games = *GamesScreen::Instance();
    double longest = 0, total = 0;
    int frames = 0, layouts = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        games.Open(folder);
        app->step(1.0f / 60);
        // Only the opening and the first frame count as the iteration's time; the scrolling below
        // is reported through the counters.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        auto* scroll = app->find("Canvas/GamesScreen/List")->getComponent<platform::ScrollView>();
        for (int k = 0; k <= 600; ++k) {
            // Goes from 1 at the top to 0 at the bottom in 600 equal steps, which makes 601
            // frames.
            scroll->setVerticalNormalizedPosition(1.0f - k / 600.0f);
            const int before = RowTextRenders(*app);
            const auto frame = Clock::now();
            app->step(1.0f / 60);
            layouts = std::max(layouts, RowTextRenders(*app) - before);
            const double ms = Ms(Clock::now() - frame);
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
        games.Close();
    }
    state.counters["games"] = static_cast<double>(games.Entries().size());
    state.counters["longest_scroll_frame_ms"] = longest;
    state.counters["mean_scroll_frame_ms"] = total / std::max(frames, 1);
    // Work per frame where the wall clock of a loaded machine is noisy.
    state.counters["most_row_texts_laid_out_in_a_frame"] = layouts;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GamesScreenWith500Games)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Knight moves out and back: legal for as long as wanted (the rules of the list do not end it).
std::string ShuffleGame(size_t plies) {
    std::string text = "[White \"Player 1\"]\n[Black \"Player 2\"]\n\n";
    for (size_t i = 0; i < plies; i += 4) text += "Nf3 Nf6 Ng1 Ng8 ";
    return text + "*\n";
}

// Files far past any game in the folder: one of 50 MB (a comment around a short game), a legal
// game of 5 MB, and the longest game that is still replayed. The list, the refused open of the
// 5 MB one and the open of the longest (with its first frame), and the peak resident memory.
void BM_BigFilesInTheGamesFolder(benchmark::State& state) {
    const std::filesystem::path folder = Folder("chess-bench-big-");
    const std::filesystem::path huge = folder / "game-20260101-000000.pgn";
    const std::filesystem::path legal = folder / "game-20260102-000000.pgn";
    const std::filesystem::path longest = folder / "game-20260103-000000.pgn";
    std::ofstream(huge) << "[White \"A\"]\n\n{" << std::string(50'000'000, ' ')
                        << "}\n1. f3 e5 2. g4 Qh4# 0-1\n";
    std::ofstream(legal) << ShuffleGame(5'000'000 / 4);
    std::ofstream(longest) << ShuffleGame(PgnRecord::MaxPlies);
    auto app = OpenHome();
    const double before = PeakResidentMb();
    GamesScreen& games = *GamesScreen::Instance();
    double list = 0, refused = 0, open = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        games.Open(folder);
        app->step(1.0f / 60);
        list = Ms(Clock::now() - start);
        ReplayScreen& replay = games.Replay();
        start = Clock::now();
        benchmark::DoNotOptimize(replay.Open(legal));
        refused = Ms(Clock::now() - start);
        start = Clock::now();
        replay.Open(longest);
        app->step(1.0f / 60);
        open = Ms(Clock::now() - start);
        replay.Close();
        games.Close();
    }
    state.counters["list_ms"] = list;
    state.counters["open_5mb_game_ms"] = refused;
    state.counters["open_longest_kept_game_ms"] = open;
    state.counters["resident_before_mb"] = before;
    state.counters["resident_peak_mb"] = PeakResidentMb();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BigFilesInTheGamesFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
