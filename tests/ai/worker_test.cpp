/*
 * Runs the computer player's search on its worker thread and checks the move it finds, how it is
 * stopped and the state it leaves behind. A test sets up a position with Start, asks for a move
 * through GetMove or GetNextMove, and then either waits on the thinking flag or ends the search
 * early. The search plays its moves on the same board the game uses, so comparisons with a
 * snapshot taken before the request are made only once the worker has ended.
 */
#include <chrono>
#include <set>
#include <thread>

#include "AiTestSupport.h"
#include "platform/base/Log.h"

namespace {

using namespace std::chrono_literals;

// Deep enough that no search ends on its own before it is stopped.
constexpr int EndlessDepth = 30;
// Black is to move, so with the player as White the computer's request is for the side on turn.
const char* const Middlegame =
    "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9";

class WorkerTest : public AiTest {
protected:
    // Waits for the worker to clear thinking; false when it does not within a generous time.
    bool AwaitIdle() {
        // The acquire load makes what the worker stored before a releasing clear of the flag
        // readable by the caller once this returns true. The deadline turns a hung worker into a
        // failed expectation instead of a stuck test run.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (ai.thinking.load(std::memory_order_acquire)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(100us);
        }
        return true;
    }

    // Copies held by value, so a search moving pieces on the live board cannot alter what it is
    // later compared with.
    struct Snapshot {
        std::string fen;
        int64_t hash;
        std::string counts;
        std::vector<HistoryMove> history;
    };
    Snapshot Take() {
        return {chess.GenerateFEN(), chess.CurrentHash, chess.GetHashDicttoString(), chess.History};
    }
    // The size check is an ASSERT because the loop indexes both histories. It leaves only this
    // helper, so the calling test still goes on after a mismatch.
    void ExpectSame(const Snapshot& before) {
        EXPECT_EQ(chess.GenerateFEN(), before.fen);
        EXPECT_EQ(chess.CurrentHash, before.hash);
        EXPECT_EQ(chess.GetHashDicttoString(), before.counts);
        ASSERT_EQ(chess.History.size(), before.history.size());
        // A matching FEN speaks only for the current position. The fields stored with earlier
        // moves are compared one by one because takebacks depend on them.
        for (size_t i = 0; i < before.history.size(); ++i) {
            const HistoryMove& a = chess.History[i];
            const HistoryMove& b = before.history[i];
            EXPECT_EQ(Text(a.move), Text(b.move));
            EXPECT_EQ(a.move.moveType, b.move.moveType);
            EXPECT_EQ(a.move.CapturePiece, b.move.CapturePiece);
            EXPECT_EQ(a.kings, b.kings);
            EXPECT_EQ(a.EnPassant, b.EnPassant);
            EXPECT_EQ(a.HalfRound, b.HalfRound);
            EXPECT_EQ(a.Round, b.Round);
            EXPECT_EQ(a.wKingsideCastle, b.wKingsideCastle);
            EXPECT_EQ(a.bQueensideCastle, b.bQueensideCastle);
        }
        // The restored game goes on: its moves can still be taken back.
        EXPECT_TRUE(chess.ThreefoldRepeat() || !chess.GetMove(true, -1).empty());
    }
};

// The worker's move is the synchronous search's, and it is visible once thinking reads false.
TEST_F(WorkerTest, ThinkingClearsAfterTheResultIsStored) {
    Start(Middlegame);
    const std::string expected = SearchAt(4);
    SetPlayerWhite(true);  // the computer plays Black, the side to move
    // Cleared so that a move left over from before the request cannot pass for the worker's
    // answer.
    ai.resultMove = Move::Empty;
    ai.GetMove(10.0f, true);
    EXPECT_TRUE(AwaitIdle());
    // Read before the join on purpose: the cleared flag alone has to make the result visible.
    EXPECT_EQ(Text(ai.resultMove), expected);
    ai.JoinSearch();
}

// The computer's depth follows its level, here depth 1 alone at level 2 and depths 1 to 5 at level
// 5, while a hint runs depths 1, 2 and 3 at levels 1, 2 and 4 alike. The watched clock is the
// player's for a hint and the opponent's for a computer move.
TEST_F(WorkerTest, DepthAndWatchedClockPerRequest) {
    struct Case {
        const char* what;
        int level;
        bool isCom;
        bool playerColor;
        std::vector<int> depths;
        bool watchesWhite;
    };
    const Case cases[] = {
        {"computer at level 2", 2, true, true, {1}, false},
        {"computer at level 5", 5, true, true, {1, 2, 3, 4, 5}, false},
        {"hint at level 2", 2, false, false, {1, 2, 3}, false},
        {"hint at level 1 searches too", 1, false, false, {1, 2, 3}, false},
        {"hint for White", 4, false, true, {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        Start(Middlegame);
        SetLevel(c.level);
        SetPlayerWhite(c.playerColor);
        std::vector<int> depths;
        // The callback writes to a local of this loop pass, so the join has to come before depths
        // is read or goes out of scope.
        ai.OnIterationDone = [&depths](int depth, int) { depths.push_back(depth); };
        ai.GetMove(10.0f, c.isCom);
        EXPECT_TRUE(AwaitIdle()) << c.what;
        ai.JoinSearch();
        EXPECT_EQ(depths, c.depths) << c.what;
        EXPECT_EQ(ai.IsWhite, c.watchesWhite) << c.what;
        EXPECT_TRUE(IsLegal(ai.resultMove)) << c.what;
    }
}

// At level 1 the move is ready when GetMove returns, hence no wait or join. White has 20 legal
// moves at the start, so 200 even draws would practically never show 10 or fewer different ones.
TEST_F(WorkerTest, EasyLevelPicksRandomLegalMovesWithoutAWorker) {
    Start(StartFen);
    SetLevel(1);
    SetPlayerWhite(false);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        ai.GetMove(10.0f, true);
        EXPECT_FALSE(ai.thinking.load());
        EXPECT_TRUE(IsLegal(ai.resultMove));
        seen.insert(Text(ai.resultMove));
    }
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(WorkerTest, BackupsAreTakenBeforeTheWorkerStarts) {
    Start(StartFen, {"e2e4", "e7e5", "g1f3"});
    const Snapshot before = Take();
    ai.GetNextMove(EndlessDepth);
    EXPECT_EQ(ai.FenBackup, before.fen);
    EXPECT_EQ(ai.HashBackup, before.hash);
    EXPECT_EQ(ai.HashCountsBackup, before.counts);
    ASSERT_EQ(ai.HistoryBackup.size(), 3u);
    EXPECT_EQ(Text(ai.HistoryBackup.front().move), "g1f3");  // newest first
    EXPECT_EQ(Text(ai.HistoryBackup.back().move), "e2e4");
    ai.StopSearch();
    ExpectSame(before);
}

// A stop request ends a deep search at its next time check; the board then holds the searched
// line until it is rebuilt from the backups.
TEST_F(WorkerTest, ForceQuitStopsTheSearchAndTheBoardIsRebuilt) {
    Start(Middlegame, {"c6a5", "b3c2", "c7c5"});
    SetLevel(5);
    const Snapshot before = Take();
    ai.GetNextMove(EndlessDepth);
    // Gives the worker time to get into the search, so that the stop request meets a running one.
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(ai.thinking.load(std::memory_order_acquire));
    ai.ForceQuit = true;
    ASSERT_TRUE(AwaitIdle());
    ai.JoinSearch();
    // The order matters: the board is rebuilt only after the join, when nothing else moves pieces
    // on it, and the stop flag is lowered last, when no search is left to miss it.
    ai.RestoreBoardFromBackups();
    ai.ForceQuit = false;
    ExpectSame(before);
}

// A search that runs out of time takes its moves back itself and still hands over a legal move.
TEST_F(WorkerTest, TimeOutLeavesTheBoardAndALegalMove) {
    Start(Middlegame);
    const Snapshot before = Take();
    SetClocked(true);
    SetLevel(5);
    ai.IsWhite = false;
    // The clock starts level with startTime, so no time is used at first. Setting it to 99 makes 1
    // used against a step of 0.5, which ends the search. IsWhite is false so that the black clock
    // is the one watched.
    ai.startTime = 100;
    ai.timeStep = 0.5f;
    blackClock = 100;
    ai.GetNextMove(EndlessDepth);
    std::this_thread::sleep_for(5ms);
    blackClock = 99;  // the frame loop counts the running clock down
    ASSERT_TRUE(AwaitIdle());
    ai.JoinSearch();
    EXPECT_TRUE(IsLegal(ai.resultMove));
    ExpectSame(before);
}

// Both entry points are tried while the first search runs, and each must log once and start
// nothing. StopSearch must then lower the stop flag itself and leave the board as it was.
TEST_F(WorkerTest, RequestsDuringASearchAreIgnored) {
    Start(Middlegame);
    const Snapshot before = Take();
    ai.GetNextMove(EndlessDepth);
    {
        platform::LogCapture log;
        ai.GetMove(1.0f, true);
        ai.GetNextMove(3);
        EXPECT_EQ(log.count(), 2);
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "already running"));
    }
    ai.StopSearch();
    EXPECT_FALSE(ai.ForceQuit.load());
    ExpectSame(before);
}

// Stops the worker at varied moments: at once, after a yield or after 200 microseconds, by cycle
// modulo 3, with levels running from 2 to 5. The two cheap checks in the loop name the first cycle
// that goes wrong, and the full comparison follows at the end.
TEST_F(WorkerTest, ManyStartStopCycles) {
    Start(StartFen, {"d2d4", "g8f6", "c2c4"});
    const Snapshot before = Take();
    for (int cycle = 0; cycle < 300; ++cycle) {
        SetLevel(2 + cycle % 4);
        ai.GetNextMove(EndlessDepth);
        if (cycle % 3 == 1) std::this_thread::yield();
        if (cycle % 3 == 2) std::this_thread::sleep_for(200us);
        ai.StopSearch();
        ASSERT_EQ(chess.GenerateFEN(), before.fen) << "cycle " << cycle;
        ASSERT_EQ(chess.History.size(), before.history.size()) << "cycle " << cycle;
    }
    ExpectSame(before);
}

}  // namespace
