/*
 * Checks that playing a move and taking it back are exact inverses, and that the incremental hash,
 * castling rights, move counters and repetition counts stay in step with the board. Most tests
 * load a FEN with GameStart, play moves, compare the state and then undo. ExecuteMove adds to
 * History and UndoMove takes from its end, so the two must be paired last in, first out. Later
 * tests cover calls that break this pairing, moves that cannot be played, and a game rebuilt from
 * a FEN plus saved history records.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "RulesTestUtil.h"
#include "platform/base/Log.h"

namespace {

// The positions bring in the rare move kinds. In the third, after c7c5 the capture b5c6 takes two
// pawns off the fifth row at once and opens it between the rook on h5 and the king on a5. The last
// two have pawns one step from promotion, such as d7, which can take on c8.
const char* const kWalkStarts[] = {
    ChessMng::DefaultPos,
    kKiwipete,
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
};

// Long random games: every pseudo-legal move made and taken back leaves everything as it was,
// the incremental hash always equals the full one, and the whole game unwinds to its start.
TEST(MakeUnmakeTest, RandomWalksRestoreEverything) {
    for (const char* start : kWalkStarts) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(start) + " seed " + std::to_string(seed));
            ChessMng chess;
            ASSERT_TRUE(chess.GameStart(start));
            // The standard fixes the output of mt19937 for a given seed, so a failing walk can be
            // repeated from the seed in the trace.
            std::mt19937 random(seed);
            std::vector<Snapshot> path;
            for (int ply = 0; ply < 80; ++ply) {
                const Snapshot here(chess);
                for (const Move& move : chess.GetMove(false, -1)) {
                    // Passing false skips the king-safety test, so moves that leave the own king
                    // attacked are also made and must be undone just as exactly.
                    ASSERT_TRUE(chess.ExecuteMove(move, false));
                    ASSERT_EQ(chess.CurrentHash, chess.GetHashBoard()) << Uci(move);
                    chess.UndoMove();
                    ASSERT_EQ(Snapshot(chess), here) << Uci(move);
                }
                const std::vector<Move> legal = chess.GetMove(true, -1);
                // Asking for legal moves has to leave the position as it found it, or the walk
                // would go on from a changed board.
                ASSERT_EQ(Snapshot(chess), here);
                // No legal move means mate or stalemate, so this walk ends before its 80 plies.
                if (legal.empty()) break;
                // The snapshot is stored before the move, so path.back() is the state that undoing
                // the latest move must give.
                path.push_back(here);
                ASSERT_TRUE(chess.ExecuteMove(legal[random() % legal.size()], true));
                ASSERT_EQ(chess.CurrentHash, chess.GetHashBoard());
            }
            while (!path.empty()) {
                // CheckUndo takes one move back itself and returns true. With an empty history it
                // returns false and does not throw, as checked after the loop.
                ASSERT_TRUE(chess.CheckUndo());
                ASSERT_EQ(Snapshot(chess), path.back());
                path.pop_back();
            }
            EXPECT_FALSE(chess.CheckUndo());
        }
    }
}

TEST(MakeUnmakeTest, IllegalMoveIsRefusedAndTakenBack) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("4k3/8/8/8/8/8/3q4/4K3 w - - 0 1"));
    const Snapshot before(chess);
    int refused = 0;
    for (const Move& move : chess.GetMove(false, -1)) {
        const bool legal = chess.ExecuteMove(move, true);
        if (legal) {
            chess.UndoMove();
        } else {
            // ExecuteMove has already taken a refused move back. Another UndoMove here would find
            // no move in the history and throw.
            ++refused;
        }
        EXPECT_EQ(Snapshot(chess), before) << Uci(move);
    }
    // The king has five pseudo-legal moves. The queen on d2 covers d1, e2 and f2, which gives the
    // three refusals.
    EXPECT_EQ(refused, 3);  // only Kf1 and Kxd2 leave the king out of check
}

TEST(MakeUnmakeTest, CastlingRightsFollowKingsAndRooks) {
    // Rights go when a king moves, when a rook leaves its corner and when a rook is taken there.
    // In h1h8 both happen at once, so "KQkq" becomes "Qq".
    struct Case {
        const char* fen;
        const char* moves;
        const char* rights;
    };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1", "g2h1", "Qkq"},  // rook taken on h1
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f1", "kq"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "kq"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1b1", "Kkq"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h8", "Qq"},  // takes the h8 rook
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8a1", "Kk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.moves);
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(c.fen));
        const Snapshot before(chess);
        Play(chess, c.moves);
        EXPECT_EQ(chess.CheckCastling(), c.rights);
        EXPECT_EQ(chess.CurrentHash, chess.GetHashBoard());
        chess.UndoMove();
        EXPECT_EQ(Snapshot(chess), before);
    }
}

TEST(MakeUnmakeTest, CastlingMovesTheRookAndCountsAsQuiet) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 9"));
    // The address is kept to show that castling moves the same Piece object to f1 and that undo
    // brings it back to h1.
    const Piece* rook = chess.Board[chess.Squares.at("h1")];
    Play(chess, "e1g1");
    // Castling neither takes nor moves a pawn, so the half-move counter goes from 5 to 6. The
    // round stays at 9 until Black has moved.
    EXPECT_EQ(chess.GenerateFEN(), "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 6 9");
    EXPECT_EQ(chess.Board[chess.Squares.at("f1")], rook);
    EXPECT_EQ(chess.Kings[0], chess.Squares.at("g1"));
    Play(chess, "e8c8");
    EXPECT_EQ(chess.GenerateFEN(), "2kr3r/8/8/8/8/8/8/R4RK1 w - - 7 10");
    chess.UndoMove();
    chess.UndoMove();
    EXPECT_EQ(chess.GenerateFEN(), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 9");
    EXPECT_EQ(chess.Board[chess.Squares.at("h1")], rook);
}

TEST(MakeUnmakeTest, PromotionCaptureAndUndoKeepThePawnObject) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("3r3k/4P3/8/8/8/8/8/4K3 w - - 3 40"));
    // Promotion changes Type on the pawn's own object, so pointers to it stay good, and undo must
    // set Type back to 'p'.
    Piece* pawn = chess.Board[chess.Squares.at("e7")];
    Play(chess, "e7d8n");
    EXPECT_EQ(chess.Board[chess.Squares.at("d8")], pawn);
    EXPECT_EQ(pawn->Type, 'n');
    EXPECT_EQ(chess.HalfRound, 0);
    EXPECT_EQ(chess.GenerateFEN(), "3N3k/8/8/8/8/8/8/4K3 b - - 0 40");
    const Move undone = chess.UndoMove();
    EXPECT_EQ(Uci(undone), "e7d8n");
    EXPECT_EQ(chess.Board[chess.Squares.at("e7")], pawn);
    EXPECT_EQ(pawn->Type, 'p');
    // The captured rook is compared by colour and type, not by address, so the test leaves open
    // whether undo puts back the same object.
    const Piece* rook = chess.Board[chess.Squares.at("d8")];
    ASSERT_NE(rook, nullptr);
    EXPECT_FALSE(rook->Color);
    EXPECT_EQ(rook->Type, 'r');
    EXPECT_EQ(chess.GenerateFEN(), "3r3k/4P3/8/8/8/8/8/4K3 w - - 3 40");
}

TEST(MakeUnmakeTest, EnPassantCaptureAndUndo) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1"));
    Play(chess, "d7d5");
    // EnPassant holds the square the pawn jumped over, d6, while the pawn itself stands on d5. The
    // capture therefore has to clear a square other than its target, and undo has to refill it.
    EXPECT_EQ(chess.EnPassant, chess.Squares.at("d6"));
    Play(chess, "e5d6");
    EXPECT_EQ(chess.GenerateFEN(), "4k3/8/3P4/8/8/8/8/4K3 b - - 0 2");
    chess.UndoMove();
    EXPECT_EQ(chess.EnPassant, chess.Squares.at("d6"));
    const Piece* taken = chess.Board[chess.Squares.at("d5")];
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->Color);
    EXPECT_EQ(taken->Type, 'p');
    EXPECT_EQ(chess.GenerateFEN(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
}

TEST(MakeUnmakeTest, CountersMoveWithPawnMovesCapturesAndBlack) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    // Each pair is the half-move counter, then the round. c6d4 is a quiet knight move by Black,
    // giving 1 and 3; f3d4 then captures, which resets the first to 0 and leaves the round at 3.
    const std::pair<const char*, std::pair<int, int>> steps[] = {
        {"g1f3", {1, 1}}, {"b8c6", {2, 2}}, {"e2e4", {0, 2}},
        {"c6d4", {1, 3}}, {"f3d4", {0, 3}}, {"g8f6", {1, 4}},
    };
    for (const auto& [move, counters] : steps) {
        Play(chess, move);
        EXPECT_EQ(chess.HalfRound, counters.first) << move;
        EXPECT_EQ(chess.Round, counters.second) << move;
    }
}

TEST(MakeUnmakeTest, RepetitionCountsAndThreefold) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    const int64_t start = chess.CurrentHash;
    // GameStart already counts the start position once, so two returns to it, eight plies later,
    // make the third occurrence.
    ASSERT_EQ(chess.historyHash.size(), 1u);
    EXPECT_EQ(chess.historyHash.get(start), 1);

    Play(chess, "g1f3 g8f6 f3g1 f6g8");
    EXPECT_EQ(chess.CurrentHash, start);
    EXPECT_EQ(chess.historyHash.get(start), 2);
    EXPECT_FALSE(chess.ThreefoldRepeat());
    Play(chess, "g1f3 g8f6 f3g1 f6g8");
    EXPECT_EQ(chess.historyHash.get(start), 3);
    EXPECT_TRUE(chess.ThreefoldRepeat());
    chess.UndoMove();
    EXPECT_EQ(chess.historyHash.get(start), 2);
    EXPECT_FALSE(chess.ThreefoldRepeat());
}

TEST(MakeUnmakeTest, EnPassantSquareIsPartOfTheHash) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    Play(chess, "e2e4 e7e5");
    const int64_t withSquare = chess.CurrentHash;
    ChessMng plain;
    ASSERT_TRUE(plain.Load("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"));
    // Both hashes cover the same pieces, side and castling rights, so XOR leaves just the
    // en-passant key. These keys start at slot 773 in two groups of eight; e6 uses the second
    // group, from 781, plus 4 for file e. The key counts although no white pawn can capture on e6.
    EXPECT_EQ(withSquare ^ plain.GetHashBoard(), ChessMng::zobristKeys[781 + 4]);

    Play(chess, "g1f3 b8c6 f3g1 c6b8");
    // The knights are back, but the en-passant square is gone, so this counts as a different
    // position and is no repetition of the earlier one.
    EXPECT_NE(chess.CurrentHash, withSquare);
    EXPECT_EQ(chess.CurrentHash, plain.GetHashBoard());
    EXPECT_EQ(chess.historyHash.get(withSquare), 1);
}

TEST(MakeUnmakeTest, BrokenPairingRaisesErrors) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    EXPECT_THROW(chess.UndoMove(), std::runtime_error);
    EXPECT_FALSE(chess.CheckUndo());
    // The exception is caught by hand because its text is checked too; EXPECT_THROW would only
    // check the type.
    try {
        chess.DecreaseHistoryHash(12345);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Hash 12345 not contain in dict");
    }
}

TEST(MakeUnmakeTest, MoveFromAnEmptySquareIsRefused) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    const Snapshot before(chess);
    platform::LogCapture log;
    Move bogus = chess.BuildMove(chess.Squares.at("e4"), chess.Squares.at("e5"), MoveType::Normal);
    EXPECT_FALSE(chess.ExecuteMove(bogus, false));
    // 8 lies just past h1, off the board, so this move must be refused before its square is read
    // as a piece.
    bogus.from = 8;
    EXPECT_FALSE(chess.ExecuteMove(bogus, true));
    int refusals = 0;
    for (const auto& line : log.lines())
        refusals += line.text.find("cannot be played") != std::string::npos;
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(Snapshot(chess), before);
}

// The public fields of a record, as a saved game carries it.
HistoryMove AsSaved(const HistoryMove& record) {
    // Whatever else a record may hold keeps its default value here, so undo must manage with the
    // fields copied below.
    HistoryMove saved;
    saved.move = record.move;
    saved.kings = record.kings;
    saved.turn = record.turn;
    saved.wKingsideCastle = record.wKingsideCastle;
    saved.wQueensideCastle = record.wQueensideCastle;
    saved.bKingsideCastle = record.bKingsideCastle;
    saved.bQueensideCastle = record.bQueensideCastle;
    saved.EnPassant = record.EnPassant;
    saved.HalfRound = record.HalfRound;
    saved.Round = record.Round;
    return saved;
}

// A resumed game loads its FEN, pushes the saved records back and restores the counts and hash;
// taking moves back must then give what taking them back before the save gave, whether the
// records are the engine's own or come back from a saved game.
TEST(MakeUnmakeTest, ResumedGameUndoesLikeTheOriginal) {
    const struct {
        const char* fen;
        const char* moves;
    } games[] = {
        {ChessMng::DefaultPos, "e2e4 e7e5 e1e2 e8e7 g1f3 b8c6 e2d3 e7d6 f3e5 c6e5"},
        // en passant, castling both ways, a capturing promotion and its recapture
        {"r3k2r/1P6/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1", "e5d6 e8g8 b7a8q f8a8 e1c1"},
    };
    for (const auto& game : games) {
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(std::string(game.moves) + (saved ? ", saved records" : ""));
            ChessMng original;
            ASSERT_TRUE(original.GameStart(game.fen));
            Play(original, game.moves);
            ChessMng resumed;
            // A FEN carries no move history and no repetition counts, so the records, the counts
            // and the hash are put in by hand. They must be in place before the first undo, which
            // lowers a count.
            ASSERT_TRUE(resumed.Load(original.GenerateFEN()));
            for (const HistoryMove& record : original.History) {
                resumed.History.push_back(saved ? AsSaved(record) : record);
            }
            resumed.LoadHashDictfromString(original.GetHashDicttoString());
            resumed.CurrentHash = original.CurrentHash;
            while (!original.History.empty()) {
                original.UndoMove();
                resumed.UndoMove();
                ASSERT_EQ(Snapshot(resumed), Snapshot(original));
                ASSERT_EQ(resumed.CurrentHash, resumed.GetHashBoard());
            }
        }
    }
}

TEST(HistoryMoveTest, TakesTheStateBeforeTheMove) {
    // The HistoryMove constructor is given only a move and reads the rest from the shared
    // instance, so the position has to be set up there and not in a local ChessMng.
    ChessMng& shared = ChessMng::Instance();
    ASSERT_TRUE(shared.GameStart("r3k2r/8/8/8/8/8/8/R3K2R b Kq - 4 12"));
    const Move move = shared.GetMove(true, -1)[0];
    const HistoryMove record(move);
    EXPECT_EQ(record.move, move);
    // Index 0 is the white king, on e1 (4), and index 1 the black king, on e8 (7 * 16 + 4 = 116).
    EXPECT_EQ(record.kings[0], 4);
    EXPECT_EQ(record.kings[1], 116);
    EXPECT_FALSE(record.turn);
    EXPECT_TRUE(record.wKingsideCastle);
    EXPECT_FALSE(record.wQueensideCastle);
    EXPECT_FALSE(record.bKingsideCastle);
    EXPECT_TRUE(record.bQueensideCastle);
    // -1 means no en-passant square; 0 could not serve, as it is a1.
    EXPECT_EQ(record.EnPassant, -1);
    EXPECT_EQ(record.HalfRound, 4);
    EXPECT_EQ(record.Round, 12);
    EXPECT_EQ(&ChessMng::Instance(), &shared);
}

}  // namespace
