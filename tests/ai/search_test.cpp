#include <algorithm>
#include <utility>

#include "AiTestSupport.h"

namespace {

class SearchTest : public AiTest {
protected:
    // (depth, score) of every iteration reported by the search.
    std::vector<std::pair<int, int>> RecordIterations() {
        iterations.clear();
        ai.OnIterationDone = [this](int depth, int score) {
            iterations.emplace_back(depth, score);
        };
        return iterations;
    }
    std::vector<std::pair<int, int>> iterations;
};

// Mated, Round 37: Black's king on h8 against queen g7 and king g6.
const char* const MatedFen = "7k/6Q1/6K1/8/8/8/8/8 b - - 0 37";

TEST_F(SearchTest, ScoresAtANode) {
    struct Case {
        const char* what;
        const char* fen;
        int ply;
        int expected;
    };
    const Case cases[] = {
        {"mate scores Round - 10000", MatedFen, 0, 37 - 10000},
        {"an earlier mate is worth more", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 0, 1 - 10000},
        // Beyond full move 900 the count starts at the root, so a mate stays a mate.
        {"a late root counts from 900", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 8999", 0, 900 - 10000},
        {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 37", 0, 0},
        {"fifty-move limit", "4k3/8/8/8/8/8/2Q5/4K3 w - - 100 80", 0, 0},
        {"ply 30 still looks for moves", MatedFen, 30, 37 - 10000},
        // The lone-king ending: queen 90, king h8 in the corner 5 * 6, the kings three steps
        // apart 14 - 3; from White, Black to move.
        {"ply 31 evaluates statically", MatedFen, 31, -131},
    };
    for (const Case& c : cases) {
        Start(c.fen);
        ai.ply = c.ply;
        EXPECT_EQ(ai.Negamax(-10000, 10000, 1), c.expected) << c.what;
        ai.ply = 0;
    }
}

TEST_F(SearchTest, PlyThirtyOneGeneratesNoMoves) {
    Start(MatedFen);
    ai.ply = 31;
    ai.Negamax(-10000, 10000, 3);
    EXPECT_EQ(ai.Nodes, 1u);
    EXPECT_EQ(ai.pvLength[31], 31);
    ai.ply = 0;
}

// At and beyond the level's limit the quiescence search returns the evaluation truncated toward
// zero.
TEST_F(SearchTest, StaticScoreTruncatesTowardZero) {
    const std::pair<const char*, int> cases[] = {
        {"4k3/5q2/8/8/8/8/2Q5/4K3 w - - 0 1", 0},    // 0.5
        {"4k3/5q2/8/8/8/8/2Q5/4K3 b - - 0 1", 0},    // -0.5
        {"4k3/p7/8/8/8/8/P1Q5/4K3 w - - 0 1", 90},   // 90.5, the pawns even
        {"4k3/p7/8/8/8/8/P1Q5/4K3 b - - 0 1", -90},  // -90.5
    };
    SetLevel(2);
    for (const auto& [fen, expected] : cases) {
        Start(fen);
        EXPECT_EQ(ai.QuiescenceSearch(-10000, 10000), expected) << fen;
    }
}

// The mating move's reply is searched by quiescence in the first iteration, which does not see
// mate; the second iteration does, and the loop stops there.
TEST_F(SearchTest, MateInOneIsFoundInTheSecondIteration) {
    struct Case {
        const char* fen;
        int level;
        const char* move;
        int score;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 5, "a1a8", 10000 - 1},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 4, "a1a8", 10000 - 1},
        {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 5, "h5f7",
         10000 - 4},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 9", 5, "a8a1", 10000 - 10},
    };
    for (const Case& c : cases) {
        Start(c.fen);
        RecordIterations();
        EXPECT_EQ(SearchAt(c.level), c.move) << c.fen;
        ASSERT_EQ(iterations.size(), 2u) << c.fen;
        EXPECT_LE(iterations[0].second, 9000) << c.fen;
        EXPECT_EQ(iterations[1].second, c.score) << c.fen;
    }
}

// Both king moves lose: Kg1 to mate next move (Rd1, at full move 2), Ke1 to mate a move later
// (full move 3). Once the search sees both mates, it prefers the later one and stops.
TEST_F(SearchTest, AgainstMateTheLatestMateIsChosen) {
    Start("8/8/8/8/8/5K2/R2R4/5k2 b - - 0 1");
    RecordIterations();
    EXPECT_EQ(SearchAt(5), "f1e1");
    ASSERT_FALSE(iterations.empty());
    EXPECT_EQ(iterations.back().second, 3 - 10000);
    for (size_t i = 0; i + 1 < iterations.size(); ++i) EXPECT_GE(iterations[i].second, -9000);
}

// Black, a queen down, can only save itself by completing a threefold repetition, which only a
// node with depth left (not quiescence) recognises.
TEST_F(SearchTest, RepetitionInsideTheTreeScoresZero) {
    Start("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
          {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"});
    RecordIterations();
    EXPECT_EQ(SearchAt(3), "f6g8");
    ASSERT_EQ(iterations.size(), 2u);
    EXPECT_LT(iterations[0].second, -50);
    EXPECT_EQ(iterations[1].second, 0);
}

// The root is already a threefold repetition: every iteration returns 0 at once without storing
// a move, and the best-ordered legal move is played instead (with an empty history table, the
// last generated quiet move).
TEST_F(SearchTest, RootRepetitionFallsBackToALegalMove) {
    Start(StartFen, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"});
    ASSERT_TRUE(chess.ThreefoldRepeat());
    EXPECT_EQ(SearchAt(4), "h2h4");
    EXPECT_EQ(ai.Nodes, 4u);
}

TEST_F(SearchTest, WithoutClockEveryIterationCompletes) {
    struct Case {
        int timerSetting;
        std::vector<int> depths;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4}},
        {2, {}},  // a clock that has run past its budget stops the search at once
    };
    for (const Case& c : cases) {
        Start(StartFen);
        SetClocked(c.timerSetting != 1);
        whiteClock = 0;
        ai.IsWhite = true;
        ai.startTime = 100;
        ai.timeStep = 1;
        RecordIterations();
        const std::string move = SearchAt(4);
        std::vector<int> depths;
        for (const auto& [depth, score] : iterations) depths.push_back(depth);
        EXPECT_EQ(depths, c.depths) << "timer setting " << c.timerSetting;
        EXPECT_TRUE(IsLegal(ai.resultMove)) << move;
        // The timed-out search finished no root move; the fallback is the best-ordered move.
        if (c.timerSetting != 1) {
            EXPECT_EQ(move, "h2h4");
        }
    }
}

// Level 2 looks one move ahead: the knight moves gain 5.0, the centre pawns 4.0. Among the equal
// knight moves, the one searched first from the end of the unsorted list wins.
TEST_F(SearchTest, MiddleLevelOpeningMove) {
    Start(StartFen);
    EXPECT_EQ(SearchAt(2), "g1f3");
}

TEST_F(SearchTest, SameMoveOnEveryRun) {
    const char* const fens[] = {
        StartFen,
        "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    for (const char* fen : fens) {
        for (int level = 2; level <= 5; ++level) {
            Start(fen);
            const std::string first = SearchAt(level);
            const uint64_t nodes = ai.Nodes;
            Start(fen);
            EXPECT_EQ(SearchAt(level), first) << fen << " level " << level;
            EXPECT_EQ(ai.Nodes, nodes) << fen << " level " << level;
        }
    }
}

// Plain minimax over the same tree (depth, check extension, quiescence limit, repetition and
// mate rules) without pruning or ordering. With the root window, the alpha-beta search must
// reach the same value, and the move it plays must be worth that value.
class ReferenceSearch {
public:
    ReferenceSearch(ChessMng& chess, ChessAIMng& ai, int quiescenceLimit)
        : chess(chess), ai(ai), limit(quiescenceLimit) {}

    int Negamax(int ply, int depth) {
        if (depth == 0) return Quiescence(ply);
        if (chess.ThreefoldRepeat()) return 0;
        if (ply > 30) return Static();
        const int inCheck = chess.CheckKingAttacked(chess.Turn) ? 1 : 0;
        bool any = false;
        int best = -100000;
        for (const Move& move : chess.GetMove(false, -1)) {
            if (!chess.ExecuteMove(move, true)) continue;
            any = true;
            best = std::max(best, -Negamax(ply + 1, depth + inCheck - 1));
            chess.UndoMove();
        }
        if (any) return chess.HalfRound >= 100 ? 0 : best;
        return chess.CheckKingAttacked(chess.Turn) ? chess.Round - 10000 : 0;
    }

private:
    int Quiescence(int ply) {
        int best = Static();
        if (ply >= limit) return best;
        for (const Move& move : chess.GetAttackMove(false)) {
            if (!chess.ExecuteMove(move, true)) continue;
            best = std::max(best, -Quiescence(ply + 1));
            chess.UndoMove();
        }
        return best;
    }
    int Static() { return static_cast<int>(ai.EvaluateBoard()); }

    ChessMng& chess;
    ChessAIMng& ai;
    int limit;
};

TEST_F(SearchTest, AgreesWithPlainMinimax) {
    struct Case {
        const char* fen;
        int level;
    };
    const Case cases[] = {
        {StartFen, 2},
        {StartFen, 3},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3", 3},
        {"rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4", 3},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
        {"2r3k1/pp3ppp/8/3q4/8/2Q5/PP3PPP/2R3K1 w - - 0 1", 3},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
        {"8/5pk1/6p1/8/8/6P1/5PK1/8 w - - 0 1", 4},
    };
    for (const Case& c : cases) {
        Start(c.fen);
        RecordIterations();
        const std::string played = SearchAt(c.level);
        ASSERT_FALSE(iterations.empty());
        const int depth = ai.DepthSet[c.level - 1];
        ASSERT_EQ(iterations.back().first, depth) << c.fen;
        const int score = iterations.back().second;

        ReferenceSearch reference(chess, ai, ai.QSearchPly[c.level - 1]);
        EXPECT_EQ(reference.Negamax(0, depth), score) << c.fen << " level " << c.level;
        const int inCheck = chess.CheckKingAttacked(chess.Turn) ? 1 : 0;
        ASSERT_TRUE(chess.ExecuteMove(ai.resultMove, true)) << played;
        EXPECT_EQ(-reference.Negamax(1, depth + inCheck - 1), score)
            << c.fen << " level " << c.level << " played " << played;
        chess.UndoMove();
    }
}

}  // namespace
