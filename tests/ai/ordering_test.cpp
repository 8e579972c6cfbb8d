/*
 * Checks how the search ranks its moves before trying them. A move gets its score when a
 * ValuedMove is built from it and a history table, SortPV then lifts the move that the previous
 * line played at this ply, and QuickSortMoveList arranges the list by rising score, so the best
 * move ends up last, where the search begins. The sort is held to exact positions, ties included,
 * both by worked cases and against a plain partition sort on pseudo-random lists.
 */
#include <algorithm>
#include <random>

#include "AiTestSupport.h"

namespace {

class OrderingTest : public AiTest {
protected:
    // Squares are row * 16 + file, so 52 is 3 * 16 + 4, e4. A captured or promotion of 0 means
    // there is none.
    static Move MakeMove(int from, int to, int type, char piece, char captured = 0,
                         char promotion = 0) {
        Move move;
        move.color = true;
        move.from = from;
        move.to = to;
        move.moveType = type;
        move.Piece = piece;
        move.CapturePiece = captured;
        move.promotion = promotion;
        return move;
    }
};

TEST_F(OrderingTest, ScoresCapturesPromotionsThenHistory) {
    int history[128][128] = {};
    // Indexed by from and to square; 128 entries a side cover each index of the 16-wide board.
    history[52][68] = 7;  // e4-e5 raised alpha before
    history[84][100] = 3;
    struct Case {
        const char* what;
        Move move;
        int expected;
    };
    // Captures score 1000000 plus ten times the victim's value minus the mover's: pawn takes queen
    // is 10 * 90 - 10 = 890 above the base. A quiet promotion adds ten times the new piece's
    // value. When a promotion also captures, only the capture counts, so the new queen adds
    // nothing.
    const Case cases[] = {
        {"pawn takes queen", MakeMove(52, 67, MoveType::Capture, 'p', 'q'), 1000000 + 900 - 10},
        {"queen takes pawn", MakeMove(3, 51, MoveType::Capture, 'q', 'p'), 1000000 + 100 - 90},
        {"quiet queen promotion",
         MakeMove(100, 116, MoveType::Normal | MoveType::Promotion, 'p', 0, 'q'), 1000000 + 900},
        {"knight under-promotion",
         MakeMove(100, 116, MoveType::Normal | MoveType::Promotion, 'p', 0, 'n'), 1000000 + 300},
        {"promotion taking a rook",
         MakeMove(100, 119, MoveType::Capture | MoveType::Promotion, 'p', 'r', 'q'),
         1000000 + 500 - 10},
        {"en passant falls to history", MakeMove(84, 100, MoveType::EnPassant, 'p', 'p'), 3},
        {"quiet move with history", MakeMove(52, 68, MoveType::Normal, 'p'), 7},
        {"quiet move without history", MakeMove(6, 21, MoveType::Normal, 'n'), 0},
        {"castling", MakeMove(4, 6, MoveType::KSideCastle, 'k'), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ValuedMove(c.move, history).score, c.expected) << c.what;
}

TEST_F(OrderingTest, SortPVMarksTheFirstMoveOfThePreviousLine) {
    int history[128][128] = {};
    ValuedMove list[] = {
        ValuedMove(MakeMove(6, 21, MoveType::Normal, 'n'), history),
        ValuedMove(MakeMove(12, 28, MoveType::LongMove, 'p'), history),
        ValuedMove(MakeMove(12, 28, MoveType::LongMove, 'p'), history),
    };
    ai.ResetData();
    // At ply 1 SortPV looks up recordMoves[0][1], the second move of the line stored from the
    // root.
    ai.ply = 1;
    // Equal means same squares and promotion; the move type does not matter.
    ai.recordMoves[0][1] = MakeMove(12, 28, MoveType::Normal, 'p');
    ai.SortPV(list);
    EXPECT_TRUE(ai.followPV);
    EXPECT_EQ(list[0].score, 0);
    // Ten times the capture base, so this move outranks the captures and promotions scored above.
    // Only the first of the two equal entries is raised.
    EXPECT_EQ(list[1].score, 10000000);
    EXPECT_EQ(list[2].score, 0);

    ai.recordMoves[0][1] = MakeMove(12, 20, MoveType::Normal, 'p');
    ai.SortPV(list);
    EXPECT_FALSE(ai.followPV);
    // A call that finds no match clears followPV but leaves the scores alone, so the mark from the
    // first call is still there.
    EXPECT_EQ(list[1].score, 10000000);
    ai.ply = 0;
}

struct SortCase {
    const char* what;
    std::vector<int> scores;
    // The resulting order, by position in the input.
    std::vector<int> order;
};

// Stores each entry's input position in move.from, so that the order of equal scores can be read
// back after sorting.
std::vector<ValuedMove> Tagged(const std::vector<int>& scores) {
    std::vector<ValuedMove> list(scores.size());
    for (size_t i = 0; i < scores.size(); ++i) {
        list[i].move.from = static_cast<int>(i);
        list[i].score = scores[i];
    }
    return list;
}

// Worked through the partition by hand: equal scores do not keep their order, and the search,
// which takes the list from its end, depends on that.
TEST_F(OrderingTest, QuickSortGivesThePartitionsOrder) {
    const SortCase cases[] = {
        {"all equal stay in generation order", {0, 0, 0, 0}, {0, 1, 2, 3}},
        {"equal scores swap", {3, 1, 3, 2, 3}, {1, 3, 2, 0, 4}},
        {"reversed", {3, 2, 1}, {2, 1, 0}},
        {"single", {5}, {0}},
        {"capture among quiet moves", {0, 0, 1000090, 0}, {0, 1, 3, 2}},
    };
    for (const SortCase& c : cases) {
        std::vector<ValuedMove> list = Tagged(c.scores);
        ai.QuickSortMoveList(list, 0, static_cast<int>(list.size()) - 1);
        std::vector<int> order;
        for (const ValuedMove& v : list) order.push_back(v.move.from);
        EXPECT_EQ(order, c.order) << c.what;
    }
}

// The partition procedure applied literally, for comparison with the search's sort, which skips
// the partitions that cannot move anything.
void LiteralQuickSort(std::vector<ValuedMove>& array, int low, int high) {
    while (low < high) {
        // The pivot is already in its final place, so it belongs to neither side: the left part is
        // sorted by recursion, the right by the next turn of the loop.
        const int pivot = ChessAIMng::SortUnit(array, low, high);
        LiteralQuickSort(array, low, pivot - 1);
        low = pivot + 1;
    }
}

TEST_F(OrderingTest, QuickSortMatchesTheLiteralPartitionOnManyLists) {
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        std::uniform_int_distribution<int> length(0, 60);
        // Even rounds draw from only four scores to force many ties; odd rounds spread them over 0
        // to 1000.
        std::uniform_int_distribution<int> value(0, round % 2 == 0 ? 3 : 1000);
        std::vector<int> scores(length(random));
        for (int& score : scores) score = value(random);
        std::vector<ValuedMove> expected = Tagged(scores);
        std::vector<ValuedMove> actual = expected;
        // The cast comes before the subtraction, so an empty list gives high = -1 and the loop
        // does not run.
        LiteralQuickSort(expected, 0, static_cast<int>(expected.size()) - 1);
        ai.QuickSortMoveList(actual, 0, static_cast<int>(actual.size()) - 1);
        for (size_t i = 0; i < scores.size(); ++i) {
            // Comparing input positions instead of scores also catches equal entries that changed
            // places.
            ASSERT_EQ(actual[i].move.from, expected[i].move.from) << "round " << round;
        }
    }
}

}  // namespace
