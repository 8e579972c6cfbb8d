// A digest of everything the move generator and make/unmake produce over the first plies of a
// few positions: every field of every generated move in order, tactical moves, legality results,
// hashes, FEN and repetition counts. Pinned from the plain implementation, so a faster generator
// must give bit-for-bit the same output.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rules/ChessMng.h"

namespace {

class Digest {
public:
    void add(int64_t value) {
        for (int i = 0; i < 8; ++i) {
            state_ ^= static_cast<uint8_t>(value >> (8 * i));
            state_ *= 0x100000001B3ULL;
        }
    }
    void add(const std::string& text) {
        for (char c : text) add(static_cast<int64_t>(c));
    }
    void add(const Move& move) {
        add((int64_t{move.color} << 56) | (int64_t{move.from} << 48) | (int64_t{move.to} << 40) |
            (int64_t{move.moveType} << 24) | (int64_t{move.promotion} << 16) |
            (int64_t{move.CapturePiece} << 8) | int64_t{move.Piece});
    }
    uint64_t value() const { return state_; }

private:
    uint64_t state_ = 0xCBF29CE484222325ULL;
};

void Walk(ChessMng& chess, int depth, Digest& digest) {
    digest.add(chess.GenerateFEN());
    digest.add(chess.CurrentHash);
    digest.add(chess.CheckKingAttacked(chess.Turn));
    MoveList tactical;
    chess.GenerateAttackMoves(tactical);
    for (const Move& move : tactical) digest.add(move);
    MoveList moves;
    chess.GenerateMoves(moves);
    digest.add(moves.size());
    for (const Move& move : moves) {
        digest.add(move);
        const bool legal = chess.ExecuteMove(move, true);
        digest.add(legal);
        if (!legal) continue;
        digest.add(chess.CurrentHash);
        digest.add(chess.historyHash.get(chess.CurrentHash));
        if (depth > 1) Walk(chess, depth - 1, digest);
        digest.add(chess.UndoMove());
    }
}

TEST(GenerationPinTest, SameMovesHashesAndPositionsAsBefore) {
    struct Case {
        const char* fen;
        int depth;
        uint64_t digest;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 17152134736641605706u},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3,
         5029607481618509991u},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 2530610940093813943u},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3,
         11299045519373415828u},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 11280284474019866806u},
        {"4k3/1P6/8/3pP3/8/8/6p1/R3K2R w KQ d6 0 1", 4, 9822605583043388630u},
    };
    ChessMng chess;
    for (const Case& c : cases) {
        ASSERT_TRUE(chess.GameStart(c.fen)) << c.fen;
        Digest digest;
        Walk(chess, c.depth, digest);
        // The public list forms, legal filter included, from the root.
        for (const Move& move : chess.GetMove(true, -1)) digest.add(move);
        for (const Move& move : chess.GetAttackMove(true)) digest.add(move);
        EXPECT_EQ(digest.value(), c.digest) << c.fen;
        EXPECT_EQ(chess.GenerateFEN(), c.fen);
    }
}

}  // namespace
