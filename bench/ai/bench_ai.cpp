// Time per move and nodes per second of the computer opponent at each searching level and for
// the hint, over a fixed suite of positions. The search runs on the benchmark thread without a
// clock, as the worker would with no time limit. Every heap allocation made during the searches
// is counted, to show that the search allocates nothing per node.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "ai/ChessAIMng.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

namespace {

std::atomic<bool> countingAllocations{false};
std::atomic<uint64_t> allocations{0};

}  // namespace

// The replacements pair malloc with free themselves, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed)) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Openings, middlegames, tactics and endgames.
const char* const Suite[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4",
    "r1bqk2r/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQK2R w KQkq - 2 7",
    "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9",
    "r2q1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 10",
    "2rq1rk1/pp1bppbp/2np1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 9 12",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1",
    "2r3k1/pp3ppp/8/3q4/8/2Q5/PP3PPP/2R3K1 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1",
    "8/8/4k3/8/8/8/3QK3/8 w - - 0 1",
    "8/5pk1/6p1/8/8/6P1/5PK1/8 w - - 0 1",
    "4r1k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "3r2k1/p4ppp/1p6/8/8/1P6/P4PPP/3R2K1 w - - 0 25",
    "8/p5k1/1p6/8/8/6P1/5PKP/8 b - - 0 40",
};

constexpr int HintDepth = 3;

// level: 2 to 5; hint: search to the hint's depth with that level's quiescence limit.
void SearchSuite(benchmark::State& state, int level, bool hint) {
    platform::PreferenceStore::useMemoryOnly();
    ChessMng& chess = ChessMng::Instance();
    ChessAIMng& ai = ChessAIMng::Instance();
    GameData& gameData = GameData::Instance();
    gameData.SetTimerSetting(1);
    gameData.SetDifficulty(level);
    const int depth = hint ? HintDepth : ai.DepthSet[level - 1];

    std::vector<double> moveMs;
    uint64_t nodes = 0;
    uint64_t allocated = 0;
    double searchSeconds = 0;
    for (auto _ : state) {
        for (const char* fen : Suite) {
            state.PauseTiming();
            if (!chess.GameStart(fen)) {
                state.SkipWithError("a suite position does not load");
                return;
            }
            state.ResumeTiming();
            ai.ResetData();
            const uint64_t before = allocations;
            countingAllocations = true;
            const auto start = std::chrono::steady_clock::now();
            ai.Think(depth);
            const auto stop = std::chrono::steady_clock::now();
            countingAllocations = false;
            allocated += allocations - before;
            const double seconds = std::chrono::duration<double>(stop - start).count();
            searchSeconds += seconds;
            moveMs.push_back(seconds * 1000);
            nodes += ai.Nodes;
            benchmark::DoNotOptimize(ai.resultMove);
        }
    }
    std::sort(moveMs.begin(), moveMs.end());
    const double runs = static_cast<double>(state.iterations());
    state.counters["nodes_per_s"] = nodes / searchSeconds;
    state.counters["median_ms"] = moveMs[moveMs.size() / 2];
    state.counters["max_ms"] = moveMs.back();
    state.counters["suite_nodes"] = nodes / runs;
    state.counters["allocs_per_node"] = static_cast<double>(allocated) / nodes;
    state.counters["allocs_per_suite"] = allocated / runs;
}

}  // namespace

BENCHMARK_CAPTURE(SearchSuite, Middle, 2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchSuite, Hard, 3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchSuite, Advenced, 4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchSuite, Expert, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchSuite, HintAtMiddle, 2, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchSuite, HintAtExpert, 5, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
