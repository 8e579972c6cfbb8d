/*
 * Pins down which moves GetMove and GetAttackMove return and in what order, then checks the attack
 * tables that king safety rests on. Moves are mostly compared as from-to text, and whole vectors
 * are compared, so a changed order fails as well as a missing move. The first argument of GetMove
 * chooses legal or pseudo-legal moves, the second a single square or -1 for the whole side. The
 * last test plays random games and compares CheckAttack with a slower, independent scan of the
 * board.
 */
#include <gtest/gtest.h>

#include <random>

#include "RulesTestUtil.h"

namespace {

// Only pieces of the side to move give moves, so a test has to bring the right side to move before
// it asks.
std::vector<std::string> MovesOf(ChessMng& chess, const std::string& square, bool legal = true) {
    return UciList(chess.GetMove(legal, chess.Squares.at(square)));
}

bool HasMove(const std::vector<std::string>& moves, const std::string& uci) {
    return std::find(moves.begin(), moves.end(), uci) != moves.end();
}

TEST(MoveGenerationTest, StartPositionOrder) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // Knight targets follow the offset order. From b1 (1), +18 is d2, held by an own pawn, +33 is
    // c3, +31 is a3 and +14 is 15, off the board, so c3 comes before a3.
    const std::vector<std::string> expected = {
        "b1c3", "b1a3", "g1h3", "g1f3", "a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4",
        "d2d3", "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
    EXPECT_EQ(UciList(chess.GetMove(true, -1)), expected);
    // No start move can expose a king, so the legality filter must neither drop nor reorder
    // anything.
    EXPECT_EQ(UciList(chess.GetMove(false, -1)), expected);

    const std::vector<Move> moves = chess.GetMove(true, -1);
    EXPECT_EQ(moves[0].moveType, MoveType::Normal);
    EXPECT_EQ(moves[5].moveType, MoveType::LongMove);
    EXPECT_EQ(moves[0].Piece, 'n');
    EXPECT_TRUE(moves[0].color);
}

TEST(MoveGenerationTest, PromotionsComeQueenRookKnightBishop) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("3r4/4P3/8/8/8/8/8/k1K5 w - - 0 1"));
    const std::vector<Move> moves = chess.GetMove(true, chess.Squares.at("e7"));
    EXPECT_EQ(UciList(moves), (std::vector<std::string>{"e7e8q", "e7e8r", "e7e8n", "e7e8b", "e7d8q",
                                                        "e7d8r", "e7d8n", "e7d8b"}));
    for (int i = 0; i < 8; ++i) {
        // The first four moves push to e8 and the other four take the rook on d8. CapturePiece is
        // 0 when nothing is taken, and Piece stays 'p' whatever the pawn turns into.
        EXPECT_EQ(moves[i].moveType, i < 4 ? 17 : 18) << i;
        EXPECT_EQ(moves[i].CapturePiece, i < 4 ? 0 : 'r') << i;
        EXPECT_EQ(moves[i].Piece, 'p') << i;
    }
}

TEST(MoveGenerationTest, OrderWithinPiecesFollowsTheOffsetTables) {
    ChessMng chess;
    // Knight offsets -18 -33 -31 -14 18 33 31 14, rook -16 1 16 -1 walking outwards.
    ASSERT_TRUE(chess.GameStart("4k3/8/8/8/3N4/8/8/R3K3 w - - 0 1"));
    EXPECT_EQ(MovesOf(chess, "d4"), (std::vector<std::string>{"d4b3", "d4c2", "d4e2", "d4f3",
                                                              "d4f5", "d4e6", "d4c6", "d4b5"}));
    // From a1 (0) the offsets -16 and -1 leave the board at once. +1 stops at d1, before the own
    // king on e1, and +16 runs up to a8.
    EXPECT_EQ(MovesOf(chess, "a1"),
              (std::vector<std::string>{"a1b1", "a1c1", "a1d1", "a1a2", "a1a3", "a1a4", "a1a5",
                                        "a1a6", "a1a7", "a1a8"}));
}

TEST(MoveGenerationTest, CastlingComesLastKingSideFirst) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"));
    const std::vector<Move> all = chess.GetMove(true, -1);
    // The size is unsigned, so size() - 2 would wrap around on a shorter list; the test has to
    // stop here first.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2].moveType, MoveType::KSideCastle);
    EXPECT_EQ(Uci(all[all.size() - 2]), "e1g1");
    EXPECT_EQ(all.back().moveType, MoveType::QSideCastle);
    EXPECT_EQ(Uci(all.back()), "e1c1");

    const std::vector<std::string> king = MovesOf(chess, "e1");
    ASSERT_GE(king.size(), 2u);
    EXPECT_EQ(king[king.size() - 2], "e1g1");
    EXPECT_EQ(king.back(), "e1c1");
    // Castling is listed under the king's square alone, so asking for the rook on h1 does not
    // offer it.
    EXPECT_FALSE(HasMove(MovesOf(chess, "h1"), "e1g1"));
}

// King side needs f1 and g1 empty, queen side b1, c1 and d1. Attacks count only on squares the
// king stands on, crosses or reaches, so an attacked b1 or an attacked rook on h1 does not matter.
TEST(MoveGenerationTest, CastlingNeedsEmptyAndSafeSquares) {
    struct Case {
        const char* fen;
        bool kingSide;
        bool queenSide;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        {"4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1", false, true},    // f1 occupied
        {"4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", false, true},    // g1 occupied
        {"4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},    // b1 occupied
        {"4k3/8/8/8/8/8/8/R1B1K2R w KQ - 0 1", true, false},   // c1 occupied
        {"4k3/8/8/8/8/8/8/R2QK2R w KQ - 0 1", true, false},    // d1 occupied
        {"4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},  // e1 attacked (in check)
        {"5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},    // f1 attacked
        {"1k4r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},   // g1 attacked
        {"3r2k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},   // d1 attacked
        {"2r3k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},   // c1 attacked
        {"1r4k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},    // b1 attacked: no obstacle
        {"4k3/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},      // flags decide
        {"4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},
        {"4k3/8/8/8/8/8/5n2/R3K2R w KQ - 0 1", true, false},   // knight on f2 hits d1 and h1
        {"4k3/8/8/8/8/5n2/8/R3K2R w KQ - 0 1", false, false},  // knight on f3 checks e1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(c.fen));
        // The pseudo-legal list is used on purpose: attacked squares must already rule castling
        // out during generation, as the later king-safety test sees only where the king ends up.
        const std::vector<std::string> king = MovesOf(chess, "e1", false);
        EXPECT_EQ(HasMove(king, "e1g1"), c.kingSide);
        EXPECT_EQ(HasMove(king, "e1c1"), c.queenSide);
    }
}

TEST(MoveGenerationTest, EnPassantOnlyRightAfterTheDoubleStep) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1"));
    Play(chess, "d7d5");
    const std::vector<Move> moves = chess.GetMove(true, chess.Squares.at("e5"));
    ASSERT_EQ(UciList(moves), (std::vector<std::string>{"e5e6", "e5d6"}));
    EXPECT_EQ(moves[1].moveType, MoveType::EnPassant);
    // The target square d6 is empty, so the captured piece must come from the pawn on d5.
    EXPECT_EQ(moves[1].CapturePiece, 'p');

    // One quiet move by each side lets the chance pass, although both pawns still stand side by
    // side.
    Play(chess, "e1d1 e8d8");
    EXPECT_EQ(MovesOf(chess, "e5"), (std::vector<std::string>{"e5e6"}));
}

TEST(MoveGenerationTest, PawnStepsNeedEmptySquares) {
    // A piece on e3 blocks both steps and one on e4 only the double step. In the last case e2 may
    // take the black pawn on d3, but not the own knight on f3.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", {}},
        {"4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", {"e2e3"}},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {"e2e3", "e2e4"}},
        {"4k3/8/8/8/8/3p1N2/4P3/4K3 w - - 0 1", {"e2e3", "e2e4", "e2d3"}},
    };
    for (const auto& [fen, expected] : cases) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(fen));
        EXPECT_EQ(MovesOf(chess, "e2"), expected) << fen;
    }
}

TEST(MoveGenerationTest, PinnedKnightHasOnlyPseudoLegalMoves) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1"));
    // The targets are c1, c3, d4, f4, g1 and g3. Each leaves the e-file and opens it for the rook
    // on e7, so the legal list is empty.
    EXPECT_EQ(MovesOf(chess, "e2", false).size(), 6u);
    EXPECT_TRUE(MovesOf(chess, "e2", true).empty());
    const Snapshot before(chess);
    const Move pinned = chess.GetMove(false, chess.Squares.at("e2"))[0];
    EXPECT_FALSE(chess.ExecuteMove(pinned, true));
    EXPECT_EQ(Snapshot(chess), before);
}

TEST(MoveGenerationTest, SquareQueriesOutsideTheSideToMoveAreEmpty) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // An empty square, an enemy piece and indexes off the board, negative or too large, all give
    // an empty list instead of an error.
    for (int index : {chess.Squares.at("e4"), chess.Squares.at("e7"), 8, -5, 128, 200}) {
        EXPECT_TRUE(chess.GetMove(true, index).empty()) << index;
        EXPECT_TRUE(chess.GetMove(false, index).empty()) << index;
    }
}

TEST(MoveGenerationTest, TacticalMovesAreCapturesEnPassantAndPromotions) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("r3k3/1P6/8/3pP3/8/8/8/R3K2R w KQq d6 0 1"));
    // Quiet promotions such as b7b8q count as tactical even though nothing is taken. Castling is
    // possible here too, yet stays out.
    EXPECT_EQ(UciList(chess.GetAttackMove(true)),
              (std::vector<std::string>{"a1a8", "e5d6", "b7b8q", "b7b8r", "b7b8n", "b7b8b", "b7a8q",
                                        "b7a8r", "b7a8n", "b7a8b"}));
    for (const Move& move : chess.GetAttackMove(false)) {
        EXPECT_NE(move.moveType & (MoveType::Capture | MoveType::EnPassant | MoveType::Promotion),
                  0)
            << Uci(move);
    }
}

TEST(MoveGenerationTest, MovesCompareByFromToAndPromotion) {
    Move a;
    a.from = 12;
    a.to = 28;
    a.moveType = MoveType::Normal;
    Move b = a;
    // Only from, to and promotion decide equality, so a move rebuilt from text can match a
    // generated one without knowing its type or captured piece.
    b.moveType = MoveType::Capture;
    b.CapturePiece = 'q';
    EXPECT_EQ(a, b);
    b.promotion = 'q';
    EXPECT_NE(a, b);
    // 0 is also the index of a1, so from alone does not tell an empty move from a real one.
    EXPECT_EQ(Move::Empty.from, 0);
    EXPECT_EQ(Move::Empty.Piece, 0);

    const std::pair<Move, const char*> texts[] = {
        {Move{true, 20, 52, MoveType::LongMove, 0, 0, 'p'}, "Pe2-e4"},
        {Move{false, 113, 82, MoveType::Normal, 0, 0, 'n'}, "nb8-c6"},
        {Move{true, 3, 99, MoveType::Capture, 0, 'p', 'q'}, "Qd1xd7"},
    };
    for (const auto& [move, text] : texts) EXPECT_EQ(move.ToString(), text);
}

TEST(AttackTablesTest, MasksAndStepsByDifference) {
    const ChessMng& chess = ChessMng::Instance();
    // Board differences run from -119 to 119, so adding 119 gives slots 0 to 238.
    auto at = [](int attacker, int target) { return attacker - target + 119; };
    EXPECT_EQ(chess.ATTACKS[at(0, 0)], 0);
    EXPECT_EQ(chess.ATTACKS[at(33, 0)], 2);    // knight jump b3 -> a1
    EXPECT_EQ(chess.ATTACKS[at(17, 0)], 53);   // diagonal neighbour
    // Each mask has one bit per kind of piece. A far diagonal gives 4 + 16 and a far file 8 + 16,
    // sharing the bit of the piece that moves both ways. Neighbouring squares add the bits of the
    // short-range pieces.
    EXPECT_EQ(chess.ATTACKS[at(119, 0)], 20);  // far diagonal
    EXPECT_EQ(chess.ATTACKS[at(1, 0)], 56);    // rank neighbour
    EXPECT_EQ(chess.ATTACKS[at(112, 0)], 24);  // far file
    EXPECT_EQ(chess.ATTACKS[at(50, 0)], 0);    // c4 -> a1: no line
    // LINES holds the step from attacker to target. From h1 (7) to a8 (112), seven steps of 15
    // cover the difference of 105. It is 0 where no line joins the squares.
    EXPECT_EQ(chess.LINES[at(0, 119)], 17);
    EXPECT_EQ(chess.LINES[at(119, 0)], -17);
    EXPECT_EQ(chess.LINES[at(7, 112)], 15);
    EXPECT_EQ(chess.LINES[at(7, 0)], -1);
    EXPECT_EQ(chess.LINES[at(33, 0)], 0);
}

// The attack test as a scan over every piece of the attacking colour with the mask tables.
bool ScanAttack(const ChessMng& chess, bool turn, int square) {
    for (int index = 0; index < 120; ++index) {
        const Piece* piece = chess.Board[index];
        if ((index & 0x88) != 0 || piece == nullptr || piece->Color != turn) continue;
        // A piece on the square itself gives 0, whose mask is empty, so it never counts as
        // attacking its own square.
        const int d = index - square;
        if ((chess.ATTACKS[d + 119] & (1 << chess.SHIFTS[piece->Type])) == 0) continue;
        if (piece->Type == 'p') {
            // The mask fits both directions, so the sign decides. A white pawn stands below its
            // target: e4 (52) against d5 (67) gives -15, which counts for White only.
            if ((d < 0) == piece->Color) return true;
            continue;
        }
        if (piece->Type == 'n' || piece->Type == 'k') return true;
        // The mask matched a sliding piece, so the step is not 0 and the walk must land on the
        // target. It stops early only at a piece in between.
        const int step = chess.LINES[d + 119];
        int between = index + step;
        while (between != square && chess.Board[between] == nullptr) between += step;
        if (between == square) return true;
    }
    return false;
}

TEST(AttackTablesTest, CheckAttackAgreesWithAScanOfEveryPiece) {
    const char* starts[] = {ChessMng::DefaultPos, kKiwipete,
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"};
    std::mt19937 random(7);
    int compared = 0;
    for (const char* start : starts) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(start));
        for (int ply = 0; ply < 60; ++ply) {
            for (int square = 0; square < 120; ++square) {
                if ((square & 0x88) != 0) continue;
                // Both colours are asked whoever is to move, because castling and check tests ask
                // about the opponent's attacks.
                for (bool turn : {true, false}) {
                    ASSERT_EQ(chess.CheckAttack(turn, square), ScanAttack(chess, turn, square))
                        << chess.GenerateFEN() << " square " << square << " turn " << turn;
                    ++compared;
                }
            }
            const std::vector<Move> moves = chess.GetMove(true, -1);
            if (moves.empty()) break;
            chess.ExecuteMove(moves[random() % moves.size()], true);
        }
    }
    // Each position adds 64 * 2 = 128 comparisons, so at least 79 positions are needed. This fails
    // if the walks end too soon to prove much.
    EXPECT_GT(compared, 10000);
}

}  // namespace
