// Standard algebraic notation, and a whole game written as movetext and read back.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "rules/ChessMng.h"
#include "rules/Pgn.h"

namespace {

// Turns a square name into the rules engine's index, sixteen per rank plus the file: "e4" gives 3
// * 16 + 4 = 52. The name must have two characters, as nothing is checked here.
int Square(const std::string& s) {
    return (s[1] - '1') * 16 + (s[0] - 'a');
}

// Looks among the moves GetMove offers from that square for one with the same target and promotion
// piece, and hands back a copy. A promotion has to be asked for by its piece: a7 to a8 with the
// default 0 does not match the move that carries 'q'.
std::optional<Move> Find(ChessMng& chess, const std::string& from, const std::string& to,
                         char promotion = 0) {
    for (const Move& m : chess.GetMove(true, Square(from)))
        if (m.to == Square(to) && m.promotion == promotion) return m;
    return std::nullopt;
}

// promotion is 0 for a plain move. fen is loaded and later compared with GenerateFEN, so it must
// be spelled exactly as the engine writes it.
struct SanCase {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    char promotion;
    const char* san;
};

// GoogleTest picks this up by overload lookup and prints the case's name in place of the struct's
// raw bytes.
void PrintTo(const SanCase& c, std::ostream* os) {
    *os << c.name;
}

class SanTest : public ::testing::TestWithParam<SanCase> {};

}  // namespace

TEST_P(SanTest, NamesTheMoveAsTheStandardDoes) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(GetParam().fen));
    const std::optional<Move> move =
        Find(chess, GetParam().from, GetParam().to, GetParam().promotion);
    // Ends the test when the engine does not offer the move, since the next line dereferences it.
    ASSERT_TRUE(move);
    EXPECT_EQ(Pgn::San(chess, *move), GetParam().san);
    EXPECT_EQ(chess.GenerateFEN(), GetParam().fen) << "the position is left as it was";
}

// The twin cases go up in steps: the file tells b1 from f1, the rank tells a1 from a7, and with
// knights on b1, b3 and f1 neither is enough, so b1 is written whole. In PinnedTwinNeedsNone the
// knight on b1 shields its king from the rook on a1, so f1 is the one knight that may go and needs
// no mark.
INSTANTIATE_TEST_SUITE_P(
    Moves, SanTest,
    ::testing::Values(
        SanCase{"KingSideCastle", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", 0, "O-O"},
        SanCase{"QueenSideCastleOfBlack", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", 0,
                "O-O-O"},
        SanCase{"EnPassant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", 0, "exd6"},
        SanCase{"PromotionWithCheck", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", 'q', "a8=Q+"},
        SanCase{"PromotionByCapture", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", 'n',
                "axb8=N"},
        SanCase{"Mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1", "a8", 0, "Ra8#"},
        SanCase{"KnightByFile", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1", "d2", 0, "Nbd2"},
        SanCase{"RookByRank", "4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a4", 0, "R1a4"},
        SanCase{"KnightBySquare", "4k3/8/8/8/8/1N6/8/1N2KN2 w - - 0 1", "b1", "d2", 0, "Nb1d2"},
        SanCase{"PinnedTwinNeedsNone", "4k3/8/8/8/8/8/8/rN2KN2 w - - 0 1", "f1", "d2", 0, "Nd2"},
        SanCase{"PawnCapture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 0, "exd5"},
        SanCase{"PieceCaptureWithCheck", "4k3/8/8/3p4/8/8/8/3RK3 w - - 0 1", "d1", "d5", 0,
                "Rxd5"}),
    [](const ::testing::TestParamInfo<SanCase>& info) { return info.param.name; });

TEST(PgnGameTest, AWholeGameReadsBackToTheSamePosition) {
    // Captures, en passant, a capturing promotion, castling on both sides, checks.
    const char* moves[][3] = {
        {"e2", "e4", ""},  {"d7", "d5", ""}, {"e4", "d5", ""}, {"c7", "c6", ""}, {"d5", "c6", ""},
        {"e7", "e5", ""},  {"c6", "b7", ""}, {"e5", "e4", ""}, {"d2", "d4", ""}, {"e4", "d3", ""},
        {"b7", "a8", "q"}, {"f8", "c5", ""}, {"g1", "f3", ""}, {"g8", "f6", ""}, {"f1", "d3", ""},
        {"e8", "g8", ""},  {"e1", "g1", ""}, {"d8", "d4", ""}, {"f3", "d4", ""}, {"c5", "d4", ""},
        {"a8", "b8", ""},  {"d4", "b2", ""}};
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    for (auto& m : moves) {
        // An empty third string yields its closing zero, which Find takes as no promotion; "q"
        // yields 'q'.
        const std::optional<Move> move = Find(chess, m[0], m[1], m[2][0]);
        ASSERT_TRUE(move) << m[0] << m[1] << " in " << chess.GenerateFEN();
        chess.ExecuteMove(*move, false);
    }
    // Taken before Record runs, so the comparison after it shows that recording leaves the board
    // at the end of the game.
    const std::string final = chess.GenerateFEN();
    const std::optional<Pgn::Game> game = Pgn::Record(chess);
    ASSERT_TRUE(game);
    EXPECT_EQ(chess.GenerateFEN(), final);
    const std::string text = Pgn::MoveText(*game, "*");
    EXPECT_EQ(text.substr(0, 30), "1. e4 d5 2. exd5 c6 3. dxc6 e5");
    EXPECT_NE(text.find("5. d4 exd3 6. bxa8=Q Bc5"), std::string::npos) << text;
    EXPECT_NE(text.find("O-O 9. O-O"), std::string::npos) << text;

    // Read back: each token must name exactly one legal move.
    ChessMng reader;
    reader.GameStart(ChessMng::DefaultPos);
    std::istringstream tokens(text);
    for (std::string token; tokens >> token;) {
        // Skips move numbers such as "1." and the closing result. A token read with >> has at
        // least one character, so back() is valid.
        if (token.back() == '.' || token == "*") continue;
        std::vector<Move> named;
        // Writes the notation of every move offered here and keeps those that match: none means
        // the text names no move, two mean it is ambiguous.
        for (const Move& m : reader.GetMove(true, -1))
            if (Pgn::San(reader, m) == token) named.push_back(m);
        ASSERT_EQ(named.size(), 1u) << token;
        reader.ExecuteMove(named[0], false);
    }
    EXPECT_EQ(reader.GenerateFEN(), final);
}

// Black is to move at number 30, so the first move is written "30..." and White's reply opens 31.
// The rook on a7 checks the king on d7 along the seventh rank, hence the plus.
TEST(PgnGameTest, AGameFromAPositionNumbersFromItsMove) {
    ChessMng chess;
    chess.GameStart("4k3/8/8/8/8/8/8/R3K3 b Q - 0 30");
    chess.ExecuteMove(*Find(chess, "e8", "d7"), false);
    chess.ExecuteMove(*Find(chess, "a1", "a7"), false);
    const std::optional<Pgn::Game> game = Pgn::Record(chess);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->startFen, "4k3/8/8/8/8/8/8/R3K3 b Q - 0 30");
    EXPECT_EQ(Pgn::MoveText(*game, "*"), "30... Kd7 31. Ra7+ *\n");
}
