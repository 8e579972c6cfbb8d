/*
 * Feeds command lines to a UciEngine and checks the text it prints and the board it leaves behind.
 * Send hands the lines to HandleLine, waits for the search and returns the new output; tests that
 * interrupt a search call HandleLine directly, because Send would wait for it to end. Position,
 * history and search state sit in the ChessMng and ChessAIMng singletons, which the tests read as
 * a second source beside the printed text. Those singletons outlive a single test, while the
 * engine and its output stream are new for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ai/ChessAIMng.h"
#include "app/uci/UciEngine.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Utf8.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

namespace {

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

class UciEngineTest : public ::testing::Test {
protected:
    // Runs before the first SetUp, so the switch is made before this suite touches GameData.
    static void SetUpTestSuite() { platform::PreferenceStore::useMemoryOnly(); }

    void SetUp() override {
        // GameData is a singleton that outlives the test, so the difficulty is put back to 3 each
        // time, before the engine is built.
        GameData::Instance().SetDifficulty(3);
        engine = std::make_unique<UciEngine>(out);
    }

    // Sends the lines, waits for a search they started, and returns what was printed since the
    // last call.
    std::vector<std::string> Send(const std::vector<std::string>& lines) {
        // An unbounded search such as "go infinite" must not come last in the list, as the wait
        // below would begin with no stop to follow.
        for (const std::string& line : lines) engine->HandleLine(line);
        engine->WaitForSearch();
        return Printed();
    }
    // What was printed since the last call, without waiting.
    std::vector<std::string> Printed() {
        std::vector<std::string> printed;
        // The stream keeps all output, and consumed is the offset up to which earlier calls have
        // returned it. With nothing new, substr starts at the end and gives an empty text, so the
        // result is empty too.
        std::istringstream text(out.str().substr(consumed));
        consumed = out.str().size();
        for (std::string line; std::getline(text, line);) printed.push_back(line);
        return printed;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
        for (const std::string& line : lines) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    static std::string Find(const std::vector<std::string>& lines, const std::string& prefix) {
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        // No move or FEN equals this text, so a missing line fails the caller's comparison and
        // shows up in its message.
        return "<none>";
    }
    // Goes through Send, so it waits for a running search and uses up output not yet read. Take
    // the lines a test needs before calling it.
    std::string Fen() { return Find(Send({"d"}), "Fen: "); }
    bool IsLegalHere(const std::string& text) {
        // Looks at the shared board, which a search changes while it runs; call this after the
        // search has ended.
        for (const Move& move : ChessMng::Instance().GetMove(true, -1)) {
            if (UciEngine::UciMove(move) == text) return true;
        }
        return false;
    }
    // Leaf count by the rules engine's own legal move lists.
    uint64_t LegalPerft(int depth) {
        ChessMng& chess = ChessMng::Instance();
        if (depth == 0) return 1;
        uint64_t count = 0;
        // Each executed move is undone before the next, so the board is unchanged on return. From
        // the start position depth 1 gives 20 and depth 3 gives 8902. A position without moves
        // adds 0 unless depth is already 0.
        for (const Move& move : chess.GetMove(true, -1)) {
            chess.ExecuteMove(move, false);
            count += LegalPerft(depth - 1);
            chess.UndoMove();
        }
        return count;
    }

    std::ostringstream out;
    size_t consumed = 0;
    // Declared after out, which it writes to, and so destroyed before it.
    std::unique_ptr<UciEngine> engine;
};

TEST_F(UciEngineTest, Handshake) {
    const std::vector<std::string> expected = {
        "id name chess-uci", "id author the chess-uci developers",
        "option name Level type spin default 3 min 1 max 5", "uciok", "readyok"};
    EXPECT_EQ(Send({"uci", "isready"}), expected);
}

TEST_F(UciEngineTest, PositionsAndMoves) {
    struct Case {
        std::string command;
        std::string fen;
    };
    // Beyond plain moves the cases cover missing counters, which become "0 1", castling given as
    // the king's step with the rook following from h1 to f1, and a promotion letter in either
    // case. In "b7b8n e8e7" the promotion sets the half-move clock to 0, the king's move makes it
    // 1, and Black having moved raises the move number to 2.
    const Case cases[] = {
        {"position startpos", StartFen},
        {"position startpos moves e2e4 e7e5 g1f3",
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"},
        // GUIs may send only the first four fields.
        {"position fen 4k3/8/8/8/8/8/8/4K2R w K -", "4k3/8/8/8/8/8/8/4K2R w K - 0 1"},
        {"position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1",
         "4k3/8/8/8/8/8/8/5RK1 b - - 1 1"},
        {"position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8n e8e7",
         "1N6/4k3/8/8/8/8/8/4K3 w - - 1 2"},
        {"position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8Q",
         "1Q2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Send({c.command}).empty()) << c.command;
        EXPECT_EQ(Fen(), c.fen) << c.command;
        // The printed key must agree with the hash computed from the board after castling and
        // promotion too, not just after reading a FEN.
        EXPECT_EQ(Find(Send({"d"}), "Key: "), std::to_string(ChessMng::Instance().GetHashBoard()));
    }
}

TEST_F(UciEngineTest, BadPositionsLeaveThePreviousOne) {
    // The FENs fail for different reasons: no kings, five fields instead of four or six, a pawn on
    // the last rank, the side that is not to move standing in check, kings side by side, and a
    // move number at the top of the int range. The move lists hold illegal, malformed and
    // incomplete moves, among them a promotion without its letter.
    const char* const commands[] = {
        "position",
        "position bogus",
        "position startpos extra",
        "position fen nonsense",
        "position fen 8/8/8/8/8/8/8/8 w - - 0 1",
        "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0",
        "position fen P3k3/8/8/8/8/8/8/4K3 w - - 0 1",
        "position fen 4k3/8/8/8/8/8/8/4K2r b - - 0 1",
        "position fen 4k3/8/8/8/8/8/8/3kK3 w - - 0 1",
        "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 2147483647",
        "position startpos moves e2e5",
        "position startpos moves e2e4 e7e5 e1e3",
        "position startpos moves e7e5",
        "position startpos moves xyz",
        "position startpos moves e2e4e",
        "position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8",
        "position fen 4k3/8/8/8/8/8/8/4K2\u00e9 w - - 0 1",
        "position fen 4k3/8/8/8/8/8/8/4K3 \u265a - - 0 1",
        "position startpos moves e2\u00e94",
    };
    // The e3 square is given after the double step even though no black pawn could capture there.
    const std::string previous = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    for (const char* command : commands) {
        Send({"position startpos moves e2e4"});
        const std::vector<std::string> printed = Send({command});
        ASSERT_EQ(printed.size(), 1u) << command;
        EXPECT_EQ(printed[0].rfind("info string error: ", 0), 0u) << command;
        // An accented letter takes two bytes in UTF-8, so a message quoting just one of them would
        // not be valid text.
        EXPECT_TRUE(platform::isValidUtf8(printed[0])) << printed[0];
        EXPECT_EQ(Fen(), previous) << command;
        // One entry means e2e4 alone. A list that fails at its third move, such as "e2e4 e7e5
        // e1e3", must not leave its first two behind.
        EXPECT_EQ(ChessMng::Instance().History.size(), 1u) << command;
    }
}

TEST_F(UciEngineTest, LevelOption) {
    EXPECT_TRUE(Send({"setoption name Level value 5"}).empty());
    EXPECT_EQ(engine->Level(), 5);
    EXPECT_TRUE(Send({"setoption name level value 2"}).empty());
    EXPECT_EQ(engine->Level(), 2);
    // Values outside 1 to 5, a missing value, an unknown option and a missing "name" all report an
    // error and keep the 2 set above. The option's own name may be in either case.
    for (const char* bad : {"setoption name Level value 9", "setoption name Level value 0",
                            "setoption name Level value x", "setoption name Level",
                            "setoption name Hash value 16", "setoption Level 3"}) {
        EXPECT_TRUE(Has(Send({bad}), "info string error: ")) << bad;
        EXPECT_EQ(engine->Level(), 2) << bad;
    }
}

TEST_F(UciEngineTest, GoDepthReportsEachIterationAndTheSearchedMove) {
    const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3";
    ChessMng& chess = ChessMng::Instance();
    ChessAIMng& ai = ChessAIMng::Instance();
    chess.GameStart(fen);
    ai.ResetData();
    // The direct search below must not report its iterations, so the callback is taken out and put
    // back before the engine is used. A moved-from std::function has an unspecified state, hence
    // the explicit nullptr.
    const auto report = std::move(ai.OnIterationDone);
    ai.OnIterationDone = nullptr;
    ai.Think(3);
    ai.OnIterationDone = report;
    const std::string expected = UciEngine::UciMove(ai.resultMove);

    const std::vector<std::string> printed = Send({"position fen " + fen, "go depth 3"});
    // One info line for each of the depths 1 to 3, then the bestmove line.
    ASSERT_EQ(printed.size(), 4u);
    for (int depth = 1; depth <= 3; ++depth) {
        const std::string& line = printed[depth - 1];
        EXPECT_EQ(line.rfind("info depth " + std::to_string(depth) + " score cp ", 0), 0u) << line;
        for (const char* field : {" nodes ", " nps ", " time ", " pv "}) {
            EXPECT_NE(line.find(field), std::string::npos) << line;
        }
    }
    EXPECT_NE(printed[2].find(" pv " + expected), std::string::npos);
    EXPECT_EQ(printed[3], "bestmove " + expected);
    EXPECT_EQ(Fen(), fen);
}

TEST_F(UciEngineTest, MateScores) {
    struct Case {
        const char* position;
        const char* score;
        const char* best;
    };
    // The sign is seen from the side to move: 1 means it mates in one, -1 that it is mated in one.
    // The space after the number keeps "mate 1 " from matching "mate 12". Where every move loses,
    // just the "bestmove " prefix is checked.
    const Case cases[] = {
        {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "score mate 1 ", "bestmove a1a8"},
        {"position fen r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 9", "score mate 1 ", "bestmove a8a1"},
        // Every Black move allows Rd8 mate.
        {"position fen k7/7p/1K6/8/8/8/8/3R4 b - - 0 1", "score mate -1 ", "bestmove "},
        // Late full-move numbers once scored mates as centipawns or missed them.
        {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 999", "score mate 1 ", "bestmove a1a8"},
        {"position fen r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 9000", "score mate 1 ", "bestmove a8a1"},
        {"position fen k7/7p/1K6/8/8/8/8/3R4 b - - 0 8999", "score mate -1 ", "bestmove "},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> printed = Send({c.position, "go depth 3"});
        ASSERT_FALSE(printed.empty());
        // The deepest iteration stands right before bestmove. It is counted from the end because a
        // mate can finish the search before depth 3.
        EXPECT_NE(printed[printed.size() - 2].find(c.score), std::string::npos)
            << c.position << ": " << printed[printed.size() - 2];
        EXPECT_EQ(printed.back().rfind(c.best, 0), 0u) << c.position;
    }
}

TEST_F(UciEngineTest, GoFollowsTheLevel) {
    // Level 1 moves at random at once: no iterations.
    const std::vector<std::string> random = Send({"setoption name Level value 1", "go"});
    ASSERT_EQ(random.size(), 1u);
    EXPECT_TRUE(IsLegalHere(Find(random, "bestmove ")));
    // Level 4 searches to depth 4.
    const std::vector<std::string> searched = Send({"setoption name Level value 4", "go"});
    // Four iterations and the bestmove line, so index 3 holds depth 4.
    ASSERT_EQ(searched.size(), 5u);
    EXPECT_EQ(searched[3].rfind("info depth 4 ", 0), 0u);
    EXPECT_TRUE(IsLegalHere(Find(searched, "bestmove ")));
}

// The clocks become the game's: the budget is the side to move's time / 30 plus its increment,
// and the clock runs down while the engine thinks.
TEST_F(UciEngineTest, GoWithClocks) {
    const std::string fen =
        "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9";
    const std::vector<std::string> printed =
        Send({"setoption name Level value 5", "position fen " + fen, "go wtime 60000 btime 30"});
    // Black has 30 ms and no increment, which makes a budget of 30 / 30 = 1 ms; the answer must
    // still be a legal move. The clocks are in seconds: Black's has dropped below 0.030, while
    // White's stays at 60000 ms = 60.0.
    EXPECT_TRUE(IsLegalHere(Find(printed, "bestmove ")));
    EXPECT_LT(engine->Clock(false), 0.030f);
    EXPECT_FLOAT_EQ(engine->Clock(true), 60.0f);
    EXPECT_EQ(Fen(), fen);
}

TEST_F(UciEngineTest, StopEndsASearchAndRepairsTheBoard) {
    const std::string fen =
        "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9";
    Send({"setoption name Level value 5", "position fen " + fen + " moves c6a5 b3c2"});
    // Sent directly, so that isready and stop reach the engine while it is still searching.
    engine->HandleLine("go depth 30");
    const std::vector<std::string> printed = Send({"isready", "stop"});
    EXPECT_TRUE(Has(printed, "readyok"));
    EXPECT_TRUE(IsLegalHere(Find(printed, "bestmove ")));
    EXPECT_FALSE(ChessAIMng::Instance().ForceQuit.load());
    // The two moves of the position command remain, and those the search tried are gone. The FEN
    // starts at "0 9" with Black to move, so two quiet moves bring the counters to "2 10".
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u);
    EXPECT_EQ(Fen(), "r1bq1rk1/2p1bppp/p2p1n2/np2p3/4P3/2P2N1P/PPBP1PP1/RNBQR1K1 b - - 2 10");
    EXPECT_TRUE(Send({"stop"}).empty());
}

// The moves take the counters past what a FEN may state; the board still goes back to them.
TEST_F(UciEngineTest, StopRestoresCountersPastTheReadersLimits) {
    // From 150 and 9000 the two moves lead to 152 and 9001. Putting the board back by reading its
    // own FEN again would be refused here, so the restore must not depend on the reader's limits.
    Send({"setoption name Level value 5",
          "position fen r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 150 "
          "9000 moves c6a5 b3c2"});
    const std::string fen = Fen();
    EXPECT_EQ(fen, "r1bq1rk1/2p1bppp/p2p1n2/np2p3/4P3/2P2N1P/PPBP1PP1/RNBQR1K1 b - - 152 9001");
    engine->HandleLine("go depth 30");
    EXPECT_TRUE(IsLegalHere(Find(Send({"stop"}), "bestmove ")));
    EXPECT_EQ(Fen(), fen);
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u);
    // The stored hash must return with the pieces, or it would describe another position than the
    // one on the board.
    EXPECT_EQ(ChessMng::Instance().CurrentHash, ChessMng::Instance().GetHashBoard());
}

// Infinite and ponder searches hold their move until stop (ponderhit ends a ponder the same
// way), even when the search itself is over; a command needing the board stops them too.
TEST_F(UciEngineTest, UnboundedSearchesWaitForStop) {
    struct Case {
        const char* go;
        const char* end;
    };
    const Case cases[] = {
        {"go infinite", "stop"},
        {"go ponder", "ponderhit"},
        {"go infinite", "position startpos"},
    };
    for (const Case& c : cases) {
        // Mate in one: the search ends after two iterations.
        Send({"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"});
        // Send would wait here for a move that is being held back, so the command goes in directly
        // and Printed collects the output without waiting.
        engine->HandleLine(c.go);
        while (ChessAIMng::Instance().thinking.load()) std::this_thread::yield();
        engine->HandleLine("isready");
        const std::vector<std::string> waiting = Printed();
        EXPECT_TRUE(Has(waiting, "readyok")) << c.go;
        EXPECT_FALSE(Has(waiting, "bestmove ")) << c.go;
        engine->HandleLine(c.end);
        // An empty Send just waits and collects. Even when a new position ends the search, the
        // held move for the old one is still printed.
        EXPECT_EQ(Find(Send({}), "bestmove "), "a1a8") << c.go;
    }
}

TEST_F(UciEngineTest, PerftRunsLikeASearch) {
    Send({"position startpos moves e2e4"});
    const std::string fen = Fen();
    // Depth 12 is the deepest that is accepted and far too large to finish, so stop finds the
    // count still running.
    engine->HandleLine("go perft 12");
    const std::vector<std::string> printed = Send({"isready", "stop"});
    EXPECT_TRUE(Has(printed, "readyok"));
    EXPECT_TRUE(Has(printed, "info string perft stopped"));
    EXPECT_FALSE(Has(printed, "Nodes searched"));
    EXPECT_EQ(Fen(), fen);
    EXPECT_EQ(ChessMng::Instance().CurrentHash, ChessMng::Instance().GetHashBoard());
    // Depths that do not fit an int once became perft 1.
    for (const char* depth : {"4294967297", "13", "-1"}) {
        const std::vector<std::string> refused = Send({std::string("go perft ") + depth});
        ASSERT_EQ(refused.size(), 1u) << depth;
        EXPECT_EQ(refused[0].rfind("info string error: perft depth", 0), 0u) << depth;
    }
}

TEST_F(UciEngineTest, RootRepetitionAndNoMoves) {
    const std::vector<std::string> repeated =
        Send({"position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", "go depth 3"});
    // The eight half-moves bring the start position back for the third time, yet the search must
    // still name a move there. The exact move follows from the evaluation and the move order, so a
    // change to either can alter it.
    EXPECT_EQ(repeated.back(), "bestmove h2h4");
    const std::vector<std::string> mated =
        Send({"position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 37", "go"});
    // Black is checkmated, and 0000 is the null move of the protocol.
    EXPECT_EQ(mated.back(), "bestmove 0000");
}

TEST_F(UciEngineTest, PerftMatchesTheRulesEngine) {
    struct Case {
        const char* position;
        int depth;
        uint64_t nodes;
    };
    const Case cases[] = {
        {"position startpos", 3, 8902},
        {"position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2,
         2039},
        {"position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 2812},
        {"position fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 2, 264},
    };
    for (const Case& c : cases) {
        Send({c.position});
        const std::vector<std::string> printed = Send({"go perft " + std::to_string(c.depth)});
        ASSERT_GE(printed.size(), 2u);
        EXPECT_EQ(printed.back(), "Nodes searched: " + std::to_string(c.nodes)) << c.position;
        // Counted a second time through the rules engine's own lists, so both ways must reach the
        // number in the table.
        EXPECT_EQ(LegalPerft(c.depth), c.nodes) << c.position;
        uint64_t sum = 0;
        const std::vector<Move> roots = ChessMng::Instance().GetMove(true, -1);
        // The output has a line for each root move and two closing ones, the last being the total:
        // 22 lines for the 20 moves of the start position. The root lines must come in the order
        // of GetMove, because they are matched by index.
        ASSERT_EQ(printed.size(), roots.size() + 2) << c.position;
        for (size_t i = 0; i < roots.size(); ++i) {
            const std::string prefix = UciEngine::UciMove(roots[i]) + ": ";
            ASSERT_EQ(printed[i].rfind(prefix, 0), 0u) << printed[i];
            sum += std::stoull(printed[i].substr(prefix.size()));
        }
        EXPECT_EQ(sum, c.nodes);
    }
    // Together with the refusal of 13 this sets the accepted depths at 1 to 12.
    EXPECT_TRUE(Has(Send({"go perft 0"}), "info string error: "));
}

TEST_F(UciEngineTest, EvalFromTheSideToMove) {
    // A score is good for the side to move when positive. After e2e4 it is Black's turn, so
    // White's gain shows as -4.0, and White's extra queen likewise gives a negative number. The
    // texts are exact, so a change to the evaluation has to be carried over here.
    const std::pair<const char*, const char*> cases[] = {
        {"position startpos", "Evaluation: 0.0"},
        {"position startpos moves e2e4", "Evaluation: -4.0"},
        {"position fen 4k3/8/8/8/8/8/2Q5/4K3 b - - 0 1", "Evaluation: -90.5"},
    };
    for (const auto& [position, expected] : cases) {
        const std::vector<std::string> printed = Send({position, "eval"});
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0], expected);
    }
}

TEST_F(UciEngineTest, UnknownCommandsAreIgnored) {
    EXPECT_TRUE(Send({"foo", "", "   ", "register later"}).empty());
    // The unknown word prints nothing and does not keep the next line from being handled.
    EXPECT_EQ(Send({"xyzzy", "isready"}), std::vector<std::string>{"readyok"});
    // A false result marks the end of the session.
    EXPECT_FALSE(engine->HandleLine("quit"));
}

}  // namespace
