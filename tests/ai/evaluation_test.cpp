#include <stdexcept>

#include "AiTestSupport.h"

namespace {

class EvaluationTest : public AiTest {};

struct EvalCase {
    const char* fen;
    std::vector<std::string> moves;
    double expected;
};

// Hand-checked: material plus the piece-square bonus, from the side to move.
TEST_F(EvaluationTest, EvaluatesFromTheSideToMove) {
    const EvalCase cases[] = {
        {StartFen, {}, 0.0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", {}, 0.0},
        // e-pawn from row 6 (-2.0) to row 4 (+2.0), negated for Black to move.
        {StartFen, {"e2e4"}, -4.0},
        // g1 knight -4.0 to f3 +1.0.
        {StartFen, {"g1f3"}, -5.0},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", {}, 0.0},
        {"4k3/8/8/8/8/8/2Q5/4K3 w - - 0 1", {}, 90.5},
        {"4k3/8/8/8/8/8/2Q5/4K3 b - - 0 1", {}, -90.5},
        // Files are not mirrored for Black: its queen on f7 gets 0.0, White's on c2 +0.5.
        {"4k3/5q2/8/8/8/8/2Q5/4K3 w - - 0 1", {}, 0.5},
        // Knight e4 32, pawn d7 for Black 10 - 2 = 8.
        {"4k3/3p4/8/8/4N3/8/8/4K3 w - - 0 1", {}, 24.0},
        // Black's castled king g8 is on its own back rank: 903 against 900.
        {"6k1/8/8/8/8/8/8/4K3 b - - 0 1", {}, 3.0},
        // A black rook on rank 2 stands on its seventh rank: 51.
        {"4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", {}, -51.0},
    };
    for (const EvalCase& c : cases) {
        Start(c.fen, c.moves);
        EXPECT_EQ(ai.EvaluateBoard(), c.expected) << c.fen;
    }
}

TEST_F(EvaluationTest, PieceValueByColourAndSquare) {
    struct Case {
        bool white;
        char type;
        int index;
        double expected;
    };
    const Case cases[] = {
        {true, 'q', 18, 90.5},     // c2
        {true, 'q', 21, 90.0},     // f2
        {false, 'q', 98, 90.5},    // c7
        {false, 'p', 100, 8.0},    // e7, Black's start square
        {true, 'p', 100, 15.0},    // e7, one step from promotion
        {false, 'k', 118, 903.0},  // g8
        {true, 'n', 0, 25.0},      // a1
        {true, 'r', 99, 51.0},     // d7
        {false, 'b', 49, 30.5},    // b4: Black's row 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ai.GetPieceValue(Piece(c.white, c.type), c.index), c.expected)
            << c.type << " on " << c.index;
    }
}

TEST_F(EvaluationTest, BaseValuesAndUnknownLetters) {
    EXPECT_EQ(ChessAIMng::GetPieceValue('p'), 10);
    EXPECT_EQ(ChessAIMng::GetPieceValue('n'), 30);
    EXPECT_EQ(ChessAIMng::GetPieceValue('b'), 30);
    EXPECT_EQ(ChessAIMng::GetPieceValue('r'), 50);
    EXPECT_EQ(ChessAIMng::GetPieceValue('q'), 90);
    EXPECT_EQ(ChessAIMng::GetPieceValue('k'), 900);
    EXPECT_THROW(ChessAIMng::GetPieceValue('x'), std::out_of_range);
    EXPECT_THROW(ChessAIMng::GetPieceValue('P'), std::out_of_range);
    EXPECT_THROW(ai.GetPieceValue(Piece(true, 'x'), 0), std::out_of_range);

    Start(StartFen);
    Piece* rook = chess.Board[0];
    rook->Type = 'x';
    EXPECT_THROW(ai.EvaluateBoard(), std::out_of_range);
    rook->Type = 'r';
    EXPECT_EQ(ai.EvaluateBoard(), 0.0);
}

// The search carries the evaluation from node to node; every kind of move must change it exactly
// as summing the board afresh does.
TEST_F(EvaluationTest, MoveChangeMatchesTheBoardSum) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 2",
        "4k3/8/8/8/8/8/1p6/R3K3 b - - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
    };
    for (const char* fen : fens) {
        Start(fen);
        const auto whiteSum = [&] { return ai.EvaluateBoard() * (chess.Turn ? 1 : -1); };
        for (const Move& move : chess.GetMove(false, -1)) {
            const double before = whiteSum();
            chess.ExecuteMove(move, false);
            const double after = whiteSum();
            chess.UndoMove();
            EXPECT_EQ((after - before) * 2, ai.DoubledEvalChange(move)) << fen << " " << Text(move);
        }
    }
}

}  // namespace
