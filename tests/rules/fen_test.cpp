/*
 * Checks how the board reads and writes FEN: sound positions come back as the same text, and
 * faulty ones are refused with a logged reason. Load only sets up the position, while GameStart
 * also counts it as the first one of the game. A refused text must leave the running game
 * untouched, which is tested by comparing snapshots and then taking back a move. The last test
 * places single pieces with SetPiece.
 */
#include <gtest/gtest.h>

#include "RulesTestUtil.h"
#include "platform/base/Log.h"

namespace {

TEST(FenTest, RoundTripsWellFormedPositions) {
    // Between them the positions cover both sides to move, full, partial and no castling rights,
    // an en-passant square, and counters of more than one digit.
    const char* fens[] = {
        ChessMng::DefaultPos,
        kKiwipete,
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
        "4k3/8/8/8/8/8/8/4K3 b - - 99 120",
    };
    for (const char* fen : fens) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(fen)) << fen;
        EXPECT_EQ(chess.GenerateFEN(), fen);
    }
}

// Plays moves from the start and compares the text written. In the second case the pawn moves keep
// the halfmove clock at 0 and the knight move raises it to 1, Black's reply raises the move number
// to 2, and the knight move clears the en-passant square e6.
TEST(FenTest, WritesPositionsReachedByPlay) {
    const std::pair<const char*, const char*> cases[] = {
        // The en-passant square is written although no black pawn can take.
        {"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {"e2e4 e7e5 g1f3", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"},
    };
    for (const auto& [moves, fen] : cases) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
        Play(chess, moves);
        EXPECT_EQ(chess.GenerateFEN(), fen) << moves;
    }
}

TEST(FenTest, ReadsFieldsAsStated) {
    ChessMng chess;
    ASSERT_TRUE(chess.Load("r3k2r/8/8/8/8/8/8/R3K2R b kQ - 7 31"));
    EXPECT_FALSE(chess.Turn);
    EXPECT_FALSE(chess.wKingsideCastle);
    EXPECT_TRUE(chess.wQueensideCastle);
    EXPECT_TRUE(chess.bKingsideCastle);
    EXPECT_FALSE(chess.bQueensideCastle);
    // The rights were read as "kQ" but are written in the fixed order, White's first.
    EXPECT_EQ(chess.CheckCastling(), "Qk");
    EXPECT_EQ(chess.HalfRound, 7);
    EXPECT_EQ(chess.Round, 31);
    // Squares are numbered 16 * rank + file, both from 0: e1 is 4 and e8 is 16 * 7 + 4 = 116.
    EXPECT_EQ(chess.Kings[0], 4);
    EXPECT_EQ(chess.Kings[1], 116);

    // Runs of white space separate fields too.
    ASSERT_TRUE(chess.Load("  r3k2r/8/8/8/8/8/8/R3K2R \t w  -   -  0 1 "));
    EXPECT_EQ(chess.CheckCastling(), "-");
    EXPECT_EQ(chess.CheckEnPassant(), "-");
    EXPECT_TRUE(chess.Turn);
}

TEST(FenTest, LoadEmptiesHistoryAndGameStartCountsTheStartOnce) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    Play(chess, "e2e4 e7e5");
    // Loading over a game in progress must drop its moves and its position counts, or positions of
    // the old game would count as repetitions in the new one.
    ASSERT_TRUE(chess.Load(kKiwipete));
    EXPECT_TRUE(chess.History.empty());
    EXPECT_TRUE(chess.historyHash.empty());

    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // The hash kept by the board must equal the one computed afresh from the pieces.
    EXPECT_EQ(chess.CurrentHash, chess.GetHashBoard());
    ASSERT_EQ(chess.historyHash.size(), 1u);
    // The start counts once from the outset, so a later return to it is its second occurrence.
    EXPECT_EQ(chess.historyHash.get(chess.CurrentHash), 1);
}

TEST(FenTest, ShowBoardWritesRankOneFirst) {
    // Created before the call, so that it catches the line ShowBoard logs.
    platform::LogCapture log;
    ChessMng chess;
    ASSERT_TRUE(chess.Load("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"));
    chess.ShowBoard();
    ASSERT_EQ(log.count(), 1);
    // One character per square and '0' for an empty one: 8 for rank 1, 48 for ranks 2 to 7 and 8
    // for rank 8, 64 in all. White's pieces are in capitals, as in FEN.
    EXPECT_EQ(log.lines()[0].text, "R000K000" + std::string(48, '0') + "0000k000");
}

// A text that must be refused, with the reason expected in the log. The reason matters because a
// text refused by the wrong check would otherwise pass.
struct MalformedCase {
    const char* fen;
    const char* fault;  // part of the log line
};

// The first group in a FEN is rank 8, so nine pawns in the second group are reported as rank 7.
// The rows go from the form of the text through the counters to what the position itself allows.
const MalformedCase kMalformed[] = {
    {"", "fewer than six fields"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", "fewer than six fields"},
    {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 7 has 9 squares"},
    {"rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 7 has 7 squares"},
    {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 6 has 9 squares"},
    {"rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "only 7 ranks"},
    {"rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "more than eight ranks"},
    {"rnbqkbnr/pppppppp/8/8/3x4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "unknown piece letter 'x'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1", "'e9' names no square"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq x3 0 1", "'x3' names no square"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1", "halfmove clock 'x'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 -1", "fullmove number '-1'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1.5", "fullmove number '1.5'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 99999999999 1", "halfmove clock"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W KQkq - 0 1", "side to move 'W'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR white KQkq - 0 1", "side to move 'white'"},
    // Counters no game reaches: the next moves would overflow them.
    {"4k3/8/8/8/8/8/8/4K3 w - - 151 200", "halfmove clock 151 is beyond 150"},
    {"4k3/8/8/8/8/8/8/4K3 w - - 0 9001", "fullmove number 9001 is beyond 9000"},
    {"4k3/8/8/8/8/8/8/4K3 w - - 0 2147483647", "fullmove number 2147483647 is beyond"},
    // What can never be a position.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w kq - 0 1", "white has 0 kings"},
    {"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", "black has 0 kings"},
    {"4k3/8/8/8/8/8/8/K1K4k w - - 0 1", "white has 2 kings"},
    {"4k3/8/8/8/8/8/8/4K2k w - - 0 1", "black has 2 kings"},
    {"8/8/8/8/8/8/8/3kK3 w - - 0 1", "the kings stand side by side"},
    {"8/8/8/8/3k4/4K3/8/8 b - - 0 1", "the kings stand side by side"},
    {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1", "pawn stands on h8"},
    {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", "pawn stands on a1"},
    // The side to move could take the king: by rook, bishop through an empty line, knight, pawn.
    {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", "the side not to move is in check"},
    {"7k/8/8/8/8/8/8/B3K3 w - - 0 1", "the side not to move is in check"},
    {"4k3/8/3N4/8/8/8/8/4K3 w - - 0 1", "the side not to move is in check"},
    {"4k3/8/8/8/8/8/5p2/4K3 b - - 0 1", "the side not to move is in check"},
    {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", "the side not to move is in check"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w KQkq - 0 1", "castling right K"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/1NBQKBNR w KQkq - 0 1", "castling right Q"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1KNR w KQkq - 0 1", "castling right K"},
    {"rnbqkbn1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "castling right k"},
    {"1nbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "castling right q"},
    {"rnbqkbnR/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "castling right k"},
    // En-passant squares that no double step can have left: wrong rank for the side to move,
    // no pawn in front, or an occupied square.
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", "en-passant square e3"},
    {"rnbqkbnr/pppp1ppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1", "en-passant square e6"},
    {"rnbqkbnr/pppp1ppp/4N3/4p3/8/8/PPPPPPPP/R1BQKBNR w KQkq e6 0 1", "en-passant square e6"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e4 0 1", "en-passant square e4"},
};

TEST(FenTest, RefusesMalformedTextAndKeepsThePosition) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // Some moves are played first, so that there are history, position counts and a clock above 0
    // to lose. On a fresh board a partial reset could go unnoticed.
    Play(chess, "e2e4 e7e5 g1f3");
    const Snapshot before(chess);
    for (const MalformedCase& c : kMalformed) {
        SCOPED_TRACE(c.fen);
        // A new capture for each row, so the two lines expected below are one from Load and one
        // from GameStart.
        platform::LogCapture log;
        EXPECT_FALSE(chess.Load(c.fen));
        EXPECT_FALSE(chess.GameStart(c.fen));
        // An ASSERT, because the next line reads the first log line.
        ASSERT_EQ(log.count(), 2);
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.fault)) << log.lines()[0].text;
        EXPECT_EQ(Snapshot(chess), before);
        // The snapshot compares the stored hash with its earlier value; this compares it with the
        // pieces now on the board.
        EXPECT_EQ(chess.CurrentHash, chess.GetHashBoard());
    }
    // The game goes on from where it was.
    chess.UndoMove();
    // Taking back g1f3 works only if the history survived. It also brings back the en-passant
    // square e6 from e7e5 and the halfmove clock of 0.
    EXPECT_EQ(chess.GenerateFEN(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

// Tries an empty board apart from the kings, with one fault per call, before a placement that must
// succeed.
TEST(FenTest, SetPieceRefusesBadSquaresAndLetters) {
    ChessMng chess;
    ASSERT_TRUE(chess.Load("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    // With 16 numbers to a rank, 7 is h1 and the next rank starts at 16, so 8 lies just off the
    // board.
    EXPECT_FALSE(chess.SetPiece(Piece(true, 'q'), 8));
    EXPECT_FALSE(chess.SetPiece(Piece(true, 'q'), -1));
    EXPECT_FALSE(chess.SetPiece(Piece(true, 'x'), 20));
    // 'k' is a real piece letter, yet it is refused here, where White already has a king on e1.
    EXPECT_FALSE(chess.SetPiece(Piece(true, 'k'), 20));
    // Square 20 is 16 * 1 + 4, that is e2, so the queen appears in the second-last group of the
    // FEN.
    EXPECT_TRUE(chess.SetPiece(Piece(false, 'q'), 20));
    EXPECT_EQ(chess.GenerateFEN(), "4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");
}

}  // namespace
