// Perft through the search's own path: GenerateMoves into a stack buffer, ExecuteMove with the
// legality test, UndoMove. Every leaf is made and taken back (no counting of moves at the last
// ply). A counting operator new shows the allocations per node.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "AllocationCounter.h"
#include "rules/ChessMng.h"

namespace {

uint64_t Perft(ChessMng& chess, int depth) {
    MoveList moves;
    chess.GenerateMoves(moves);
    uint64_t nodes = 0;
    for (const Move& move : moves) {
        if (!chess.ExecuteMove(move, true)) continue;
        nodes += depth == 1 ? 1 : Perft(chess, depth - 1);
        chess.UndoMove();
    }
    return nodes;
}

uint64_t PerftLists(ChessMng& chess, int depth) {
    uint64_t nodes = 0;
    for (const Move& move : chess.GetMove(false, -1)) {
        if (!chess.ExecuteMove(move, true)) continue;
        nodes += depth == 1 ? 1 : PerftLists(chess, depth - 1);
        chess.UndoMove();
    }
    return nodes;
}

const char* const kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

template <uint64_t (*Count)(ChessMng&, int)>
void RunPerft(benchmark::State& state, const char* fen) {
    const int depth = static_cast<int>(state.range(0));
    ChessMng chess;
    chess.GameStart(fen);
    Count(chess, depth);  // warm-up: the history and count table reach their working size
    uint64_t nodes = 0;
    const uint64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        nodes += Count(chess, depth);
    }
    const uint64_t made = allocationCount() - allocationsBefore;
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["allocs/node"] = static_cast<double>(made) / static_cast<double>(nodes);
    state.counters["leaves"] = static_cast<double>(nodes / state.iterations());
}

void BM_PerftStart(benchmark::State& state) {
    RunPerft<Perft>(state, ChessMng::DefaultPos);
}
void BM_PerftKiwipete(benchmark::State& state) {
    RunPerft<Perft>(state, kKiwipete);
}
void BM_PerftKiwipeteLists(benchmark::State& state) {
    RunPerft<PerftLists>(state, kKiwipete);
}

}  // namespace

BENCHMARK(BM_PerftStart)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipeteLists)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
