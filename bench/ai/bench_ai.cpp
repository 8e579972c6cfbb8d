// Time per move and nodes per second of the computer opponent at each searching level and for
// the hint, over a fixed suite of positions. The search runs on the benchmark thread without a
// clock, as the worker would with no time limit. Every heap allocation made during the searches
// is counted, to show that the search allocates nothing per node.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "SearchSuite.h"
#include "ai/ChessAIMng.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"

namespace {

constexpr int HintDepth = 3;

// level: 2 to 5; hint: search to the hint's depth with that level's quiescence limit.
void SearchSuite(benchmark::State& state, int level, bool hint) {
    platform::PreferenceStore::useMemoryOnly();
    ChessMng& chess = ChessMng::Instance();
    ChessAIMng& ai = ChessAIMng::Instance();
    ai.SetLimits({.level = level});
    const int depth = hint ? HintDepth : ai.DepthSet[level - 1];

    std::vector<double> moveMs;
    uint64_t nodes = 0;
    uint64_t allocated = 0;
    double searchSeconds = 0;
    for (auto _ : state) {
        for (const char* fen : SuitePositions) {
            state.PauseTiming();
            if (!chess.GameStart(fen)) {
                state.SkipWithError("a suite position does not load");
                return;
            }
            state.ResumeTiming();
            ai.ResetData();
            const uint64_t before = allocationCount();
            const auto start = std::chrono::steady_clock::now();
            ai.Think(depth);
            const auto stop = std::chrono::steady_clock::now();
            allocated += allocationCount() - before;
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
