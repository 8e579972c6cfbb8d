#include <algorithm>
#include <chrono>
#include <string>

#include "ai/ChessAIMng.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

constexpr int Infinity = 10000;
constexpr int MateBound = 9000;

// The sort of move lists by score, for any record with a `score`: a quicksort whose partition
// moves a hole through the range. Not stable, and the search's choice among equal scores depends
// on exactly this order.
template <class Item>
int Partition(Item* array, int low, int high) {
    const Item pivot = array[low];
    const int key = pivot.score;
    while (low < high) {
        while (low < high && array[high].score >= key) --high;
        array[low] = array[high];
        while (low < high && array[low].score <= key) ++low;
        array[high] = array[low];
    }
    array[low] = pivot;
    return low;
}

// A partition whose first element is the smallest of its range moves nothing and settles that
// element, so such leading elements are skipped in one pass; the order stays exactly as the
// partitions would leave it. Returns the first element larger than some element after it, or
// high when the range is already in order.
template <class Item>
int FirstUnsettled(const Item* array, int low, int high) {
    int first = high;
    int smallest = array[high].score;
    for (int i = high - 1; i >= low; --i) {
        // Selects rather than branches: the outcome is data, not a pattern.
        const int score = array[i].score;
        const bool larger = score > smallest;
        first = larger ? i : first;
        smallest = larger ? smallest : score;
    }
    return first;
}

template <class Item>
void QuickSort(Item* array, int low, int high) {
    while (low < high) {
        low = FirstUnsettled(array, low, high);
        if (low >= high) return;
        const int pivot = Partition(array, low, high);
        QuickSort(array, low, pivot - 1);
        low = pivot + 1;
    }
}

// Hands out a list's elements from its end in the order QuickSort leaves them, sorting only as far
// as they are taken: the search often stops after the first few moves, and the partitions of
// disjoint ranges do not affect each other, so the taken elements come out exactly the same.
template <class Item, class Range>
class SortFromTheEnd {
public:
    SortFromTheEnd(Item* array, int count, Range* ranges) : array_(array), ranges_(ranges) {
        push(0, count - 1);
    }
    // The element at position k of the sorted list; k must go down from the end one at a time.
    const Item& take(int k) {
        // Pending ranges are disjoint and the highest lies on top.
        while (pending_ > 0 && ranges_[pending_ - 1].high >= k) {
            const Range range = ranges_[--pending_];
            const int low = FirstUnsettled(array_, range.low, range.high);
            if (low >= range.high) continue;
            const int pivot = Partition(array_, low, range.high);
            push(low, pivot - 1);
            push(pivot + 1, range.high);
        }
        return array_[k];
    }

private:
    void push(int low, int high) {
        if (low < high)
            ranges_[pending_++] = {static_cast<int16_t>(low), static_cast<int16_t>(high)};
    }

    Item* array_;
    Range* ranges_;
    int pending_ = 0;
};

}  // namespace

// Beside the search, which asks at every node, so that they are inlined there.
int ChessAIMng::Level() const {
    return std::clamp(limits_.level, 1, LevelCount);
}

bool ChessAIMng::TimeIsUp() {
    if (ForceQuit.load(std::memory_order_relaxed)) return true;
    if (!limits_.clocked) return false;
    const std::atomic<float>* clock = IsWhite ? limits_.whiteClock : limits_.blackClock;
    if (clock == nullptr) return false;
    return startTime - clock->load(std::memory_order_relaxed) >= timeStep;
}

bool ChessAIMng::CheckTimeOut() {
    return TimeIsUp();
}

void ChessAIMng::Think(int depth) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= depth; ++i) {
        followPV = true;
        const int score = Negamax(-Infinity, Infinity, i);
        if (OnIterationDone && !CheckTimeOut()) OnIterationDone(i, score);
        if (score < -MateBound || score > MateBound) break;
    }
    resultMove = recordMoves[0][0];
    // After a stop request the board still holds the searched line, so no fallback can be
    // chosen here; the requester restores the board and decides.
    if (resultMove == Move::Empty && !ForceQuit) resultMove = BestOrderedMove();
    // The opponent's searches in the log: the figure that compares builds (desktop, browser).
    if (logSearch) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        platform::Log::info("Computer: depth " + std::to_string(depth) + ", " +
                            std::to_string(Nodes) + " nodes in " + std::to_string(ms.count()) +
                            " ms");
    }
    thinking.store(false, std::memory_order_release);
}

int ChessAIMng::Negamax(int alpha, int beta, int depth) {
    ++Nodes;
    if (TimeIsUp()) {
        nodeEvalKnown[ply] = false;
        return -Infinity;
    }
    if (depth == 0) {
        if (rootTerms.avoidDraws && DrawnAtHorizon()) {
            nodeEvalKnown[ply] = false;
            return 0;
        }
        return QuiescenceSearch(alpha, beta);
    }
    const int32_t eval = TakeNodeEval();
    pvLength[ply] = ply;
    if (chessMng.ThreefoldRepeat()) return 0;
    if (ply > MaxPly - 2) return LeafScore(eval);
    const int inCheck = chessMng.CheckKingAttacked(chessMng.Turn) ? 1 : 0;

    MoveList& generated = generatedMoves[ply];
    chessMng.GenerateMoves(generated);
    const std::span<OrderKey> list = OrderMoves(generated);
    if (followPV) MarkPV(list, [&](const OrderKey& key) { return generated[key.index]; });
    SortFromTheEnd sorted(list.data(), static_cast<int>(list.size()), sortRanges[ply]);

    bool searched = false;
    for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
        if (TimeIsUp()) break;
        const Move& move = generated[sorted.take(k).index];
        if (!chessMng.ExecuteMove(move, true)) continue;
        HandDownEval(eval, move);
        ++ply;
        const int value = -Negamax(-beta, -alpha, depth + inCheck - 1);
        if (!ForceQuit) chessMng.UndoMove();
        --ply;
        searched = true;
        if (value > alpha) {
            heuristicHistory[move.from][move.to] += depth + inCheck;
            if (value >= beta) return beta;
            UpdatePV(move);
            alpha = value;
        }
    }
    if (searched) return chessMng.HalfRound >= 100 ? 0 : alpha;
    return chessMng.CheckKingAttacked(chessMng.Turn) ? chessMng.Round - mateRoundShift - Infinity
                                                     : 0;
}

int ChessAIMng::QuiescenceSearch(int alpha, int beta) {
    ++Nodes;
    const int32_t eval = TakeNodeEval();
    if (TimeIsUp()) return -Infinity;
    pvLength[ply] = ply;
    if (ply >= QSearchPly[Level() - 1]) return LeafScore(eval);
    const int stand = LeafScore(eval);
    if (stand >= beta) return beta;
    if (stand > alpha) alpha = stand;

    MoveList& generated = generatedMoves[ply];
    chessMng.GenerateAttackMoves(generated);
    const std::span<OrderKey> list = OrderMoves(generated);
    if (followPV) MarkPV(list, [&](const OrderKey& key) { return generated[key.index]; });
    SortFromTheEnd sorted(list.data(), static_cast<int>(list.size()), sortRanges[ply]);

    for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
        if (TimeIsUp()) return alpha;
        const Move& move = generated[sorted.take(k).index];
        if (!chessMng.ExecuteMove(move, true)) continue;
        HandDownEval(eval, move);
        ++ply;
        const int value = -QuiescenceSearch(-beta, -alpha);
        if (!ForceQuit) chessMng.UndoMove();
        --ply;
        if (value <= alpha) continue;
        if (value >= beta) return beta;
        UpdatePV(move);
        alpha = value;
    }
    return alpha;
}

int32_t ChessAIMng::TakeNodeEval() {
    if (!nodeEvalKnown[ply]) return DoubledWhiteSum();
    nodeEvalKnown[ply] = false;
    return nodeEval[ply];
}

int ChessAIMng::StaticScore(int32_t doubled) const {
    return (chessMng.Turn ? doubled : -doubled) / 2;
}

void ChessAIMng::HandDownEval(int32_t eval, const Move& move) {
    nodeEval[ply + 1] = eval + DoubledEvalChange(move);
    nodeEvalKnown[ply + 1] = true;
}

std::span<ChessAIMng::OrderKey> ChessAIMng::OrderMoves(const MoveList& generated) {
    OrderKey* row = orderKeys[ply];
    for (int i = 0; i < generated.size(); ++i) {
        row[i] = {ValuedMove::Score(generated[i], heuristicHistory), i};
    }
    return {row, static_cast<size_t>(generated.size())};
}

void ChessAIMng::UpdatePV(const Move& move) {
    recordMoves[ply][ply] = move;
    for (int j = ply + 1; j < pvLength[ply + 1]; ++j) recordMoves[ply][j] = recordMoves[ply + 1][j];
    pvLength[ply] = pvLength[ply + 1];
}

template <class Item, class MoveOf>
void ChessAIMng::MarkPV(std::span<Item> items, MoveOf moveOf) {
    followPV = false;
    for (Item& item : items) {
        if (moveOf(item) == recordMoves[0][ply]) {
            item.score += 10000000;
            followPV = true;
            return;
        }
    }
}

void ChessAIMng::SortPV(std::span<ValuedMove> moveList) {
    MarkPV(moveList, [](const ValuedMove& valued) { return valued.move; });
}

void ChessAIMng::QuickSortMoveList(std::span<ValuedMove> array, int low, int high) {
    QuickSort(array.data(), low, high);
}

int ChessAIMng::SortUnit(std::span<ValuedMove> array, int low, int high) {
    return Partition(array.data(), low, high);
}

void ChessAIMng::ResetData() {
    ply = 0;
    for (int from = 0; from < 128; ++from) {
        if (from & 0x88) continue;
        for (int to = 0; to < 128; ++to) {
            if (!(to & 0x88)) heuristicHistory[from][to] = 0;
        }
    }
    for (auto& row : recordMoves) {
        for (Move& move : row) move = Move::Empty;
    }
    for (int& length : pvLength) length = 0;
    for (bool& known : nodeEvalKnown) known = false;
    mateRoundShift = std::max(0, chessMng.Round - MateRoundBase);
    rootTerms = ReadRootTerms(chessMng);
    Nodes = 0;
}

Move ChessAIMng::BestOrderedMove() {
    ply = 0;
    MoveList& generated = generatedMoves[0];
    chessMng.GenerateMoves(generated);
    const std::span<OrderKey> list = OrderMoves(generated);
    QuickSort(list.data(), 0, static_cast<int>(list.size()) - 1);
    for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
        const Move& move = generated[list[k].index];
        if (chessMng.ExecuteMove(move, true)) {
            chessMng.UndoMove();
            return move;
        }
    }
    return Move::Empty;
}
