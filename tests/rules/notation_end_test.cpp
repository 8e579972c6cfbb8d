/*
 * Checks the move text that is written and read, and the conditions that end a game. Writing needs
 * the move to be on the board already, while reading searches the current position and plays
 * nothing. The end tests put FEN positions through the material, mate, stalemate and fifty-move
 * checks, then play knights back and forth to reach a threefold repetition.
 */
#include <gtest/gtest.h>

#include "RulesTestUtil.h"

namespace {

TEST(NotationTest, MoveTextAfterTheMove) {
    struct Case {
        const char* fen;
        const char* move;
        const char* text;
    };
    const Case cases[] = {
        {ChessMng::DefaultPos, "e2e4", "Pe2-e4"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "g8f6", "Ng8-f6"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        {"r3k3/8/8/8/8/8/8/3K4 b q - 0 1", "e8c8", "O-O-O+"},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7a8n", "Pb7xa8=N"},
        {"r7/1P6/1k6/8/8/8/8/4K3 w - - 0 1", "b7a8n", "Pb7xa8=N+"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "Pe7-e8=Q+"},
        {"8/4P2k/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "Pe7-e8=Q"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "Pe5xd6"},
        {"r1bqkbnr/pppp1ppp/2n5/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7", "Qh5xf7#"},
    };
    for (const Case& c : cases) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(c.fen)) << c.fen;
        const Move move = FindMove(chess, c.move);
        // The move is played first because the + or # depends on the position it leaves. For O-O+
        // it is the rook arriving on f1 that checks the king on f8.
        ASSERT_TRUE(chess.ExecuteMove(move, true));
        EXPECT_EQ(chess.MoveToSan(move), c.text) << c.fen;
    }
}

TEST(NotationTest, MoveFromSanReadsLongNotationOnly) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // Dashes and marks are ignored wherever they stand, but the start square is required, and the
    // piece letter must have the case of the side to move.
    for (const char* text : {"Ng1-f3", "Ng1f3", "N-g1-f3", "Ng1-f3!?"}) {
        const std::optional<Move> move = chess.MoveFromSan(text);
        ASSERT_TRUE(move.has_value()) << text;
        EXPECT_EQ(Uci(*move), "g1f3") << text;
    }
    for (const char* text : {"Nf3", "ng1-f3", "Ng1-f4", ""}) {
        EXPECT_FALSE(chess.MoveFromSan(text).has_value()) << text;
    }
    EXPECT_EQ(Uci(*chess.MoveFromSan("Pe2-e4")), "e2e4");

    ASSERT_TRUE(chess.GameStart("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"));
    EXPECT_EQ(Uci(*chess.MoveFromSan("O-O")), "e1g1");
    EXPECT_EQ(Uci(*chess.MoveFromSan("O-O-O")), "e1c1");

    // In check, with or without the sign.
    ASSERT_TRUE(chess.GameStart("4k3/8/8/8/8/8/8/r3K3 w - - 0 1"));
    // The king steps out of check and gives none, so the + is wrong here, yet the text must still
    // find the move.
    for (const char* text : {"Ke1-f2+", "Ke1-f2"}) {
        ASSERT_TRUE(chess.MoveFromSan(text).has_value()) << text;
    }
    // Finding a move must not leave it played.
    EXPECT_EQ(chess.History.size(), 0u);
}

TEST(NotationTest, CleanSanDropsSignsOnly) {
    // The dash, =, +, #, ! and ? are removed, while the x of a capture stays. O-O becomes OO and
    // O-O-O becomes OOO, so the two castlings remain distinct.
    EXPECT_EQ(ChessMng::CleanSan("Pe7-e8=Q+"), "Pe7e8Q");
    EXPECT_EQ(ChessMng::CleanSan("Qh5xf7#!?"), "Qh5xf7");
    EXPECT_EQ(ChessMng::CleanSan("O-O-O"), "OOO");
    EXPECT_EQ(ChessMng::CleanSan(""), "");
}

TEST(EndOfGameTest, InsufficientMaterial) {
    // A lone knight or bishop is not enough, nor is one bishop on each side. Bishops of one side
    // on both square colours are enough, and so is a knight against a bishop.
    const std::pair<const char*, bool> cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},     {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", true},    {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},  {"4kn2/8/8/8/8/8/8/4KB2 w - - 0 1", false},
        {"4kb2/8/8/8/8/8/8/4KB2 w - - 0 1", true},    // different square colours
        {"4k1b1/8/8/8/8/8/8/4KB2 w - - 0 1", true},   // same square colours
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", false},  // two bishops on both colours
        {"4k3/8/8/8/8/8/8/1B2KB2 w - - 0 1", true},   // two bishops on one colour
        {"4k3/8/8/8/8/8/8/4KQ2 w - - 0 1", false},
    };
    for (const auto& [fen, insufficient] : cases) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(fen));
        EXPECT_EQ(chess.InsufficientMaterial(), insufficient) << fen;
    }
}

TEST(EndOfGameTest, MateStalemateAndTheFiftyMoveRule) {
    struct Case {
        const char* fen;
        bool mate;
        bool stalemate;
        bool over;
    };
    // The counter is in half moves, so fifty full moves are reached at 100: 99 goes on and 100
    // ends the game, though Black can still move.
    const Case cases[] = {
        {"r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4", true, false, true},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, true, true},
        {"7k/8/6K1/8/8/8/8/6R1 b - - 0 1", false, false, false},  // check with an escape
        {"7k/8/8/8/8/8/8/K5R1 b - - 99 80", false, false, false},
        {"7k/8/8/8/8/8/8/K5R1 b - - 100 80", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(c.fen));
        const Snapshot before(chess);
        EXPECT_EQ(chess.CheckMate(), c.mate);
        EXPECT_EQ(chess.CheckStaleMate(), c.stalemate);
        EXPECT_EQ(chess.GameOver(), c.over);
        // All three checks must leave the position as it was, so they can be called at any point
        // in a game.
        EXPECT_EQ(Snapshot(chess), before);
    }
}

TEST(EndOfGameTest, ThreefoldRepetitionEndsTheGame) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // GameStart counts the start position once and the fourth ply makes it two. After seven plies
    // the last knight is still out, and only f6g8 brings the third occurrence.
    Play(chess, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1");
    EXPECT_FALSE(chess.GameOver());
    Play(chess, "f6g8");
    EXPECT_TRUE(chess.GameOver());
}

}  // namespace
