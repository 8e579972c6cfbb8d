/*
 * Counts the move tree of six positions to a fixed depth and compares each total with a published
 * one, so a missing, extra or wrongly made move shows as a different number. Each table row
 * becomes a test of its own, named after the row.
 */
#include <gtest/gtest.h>

#include "Perft.h"

namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    uint64_t nodes;
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const PerftCase& c, std::ostream* os) {
    *os << c.name;
}

// Published counts of the well-known perft positions.
const PerftCase kCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4,
     4085603},
    {"endgame_rook_pawns", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"promotions_mirrored", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4,
     422333},
    {"castling_checks", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    {"middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3,
     89890},
};

class PerftTest : public testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, MatchesPublishedCount) {
    const PerftCase& c = GetParam();
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(c.fen));
    // The count runs on this same board, so the position, the history and the hash list are
    // checked afterwards: a move not fully taken back would show here. One hash remains although
    // no move is in the history.
    const std::string before = chess.GenerateFEN();
    EXPECT_EQ(Perft(chess, c.depth), c.nodes);
    EXPECT_EQ(chess.GenerateFEN(), before);
    EXPECT_TRUE(chess.History.empty());
    EXPECT_EQ(chess.historyHash.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
