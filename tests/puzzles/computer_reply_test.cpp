// Puzzles in which the computer answers: a failed first move, a mate by the computer and a
// mate in two against the real reply.
#include "LevelCheck.h"
#include "PuzzleFixture.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceLoader.h"
#include "puzzles/PuzzleStars.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

namespace {

// A first move that neither mates nor lets Black mate at once, so the puzzle ends by its
// move limit.
std::string QuietMiss(const std::string& fen) {
    // A separate board, so that the trial moves below never reach the game on screen.
    ChessMng chess;
    chess.GameStart(fen);
    puzzles::MateSolver solver(chess);
    for (const Move& move : chess.GetMove(true, -1)) {
        // Promotions are skipped because Move taps only two squares, and a move that mates at once
        // would solve the puzzle.
        if (move.promotion != 0 || solver.MatesAfter(move, 1)) continue;
        chess.ExecuteMove(move, false);
        // Black is to move here, so ForcesMate(1) asks whether Black can mate at once; GameOver
        // rules out positions that leave no reply.
        const bool answered = solver.ForcesMate(1) || chess.GameOver();
        // Taken back before the result is used, so that the next candidate starts from the same
        // position.
        chess.UndoMove();
        if (!answered) return uci_tools::UciText(move);
    }
    // Empty when no move qualifies; the caller asserts that it got one.
    return "";
}

// The caller reads the texts and passes them in, because the fixture's readers are protected and
// out of reach for a free function.
void ExpectFailureTexts(PuzzleTest& test, const std::string& title, const std::string& info,
                        const std::string& footer) {
    EXPECT_EQ(title, "Keep it Up !");
    EXPECT_EQ(info, "Challenge failed, but you can do better with more practice :)");
    EXPECT_EQ(footer, "Retry");
    (void)test;
}

}  // namespace

TEST_F(PuzzleTest, AMissFailsLevelOneAfterTheReplyAndRetryReplaysIt) {
    OpenMap();
    PlayLevel(1);
    const std::string level = Fen();
    const std::string miss = QuietMiss(level);
    ASSERT_FALSE(miss.empty());
    Move(miss);
    RunUntilEnd();
    ASSERT_TRUE(EndPanelShown());
    // Two entries are the miss and Black's answer to it.
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u) << "ended right after the reply";
    ExpectFailureTexts(*this, Title(), Info(), Footer());
    // Level 1 is recorded under 0, its file number. A failure leaves no entry at all, not even one
    // marked unsolved.
    EXPECT_FALSE(PlayerData::Instance().ChallengeData.Contains(0));

    // After a failure this button replays the same level.
    TapPath("Canvas/Panels/WinPanel/GameOverWindow/Obj/NewGameBtn");
    Run(1.0f);
    EXPECT_EQ(Fen(), level);
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    EXPECT_EQ(GameData::Instance().ChallengeID, 0);
    EXPECT_EQ(GameData::Instance().ChallengeMovecount, 0);
    Move(KeyMove(1));
    RunUntilEnd();
    EXPECT_EQ(Title(), "Challenge Completed !") << "the retry is the same puzzle";
    // Stars go by the map's level number, 1, while the records above use 0.
    EXPECT_EQ(PuzzleStars::Of(1), 2) << "solved after a retry";
}

TEST_F(PuzzleTest, AMateByTheComputerFailsThePuzzleAndRecordsNothing) {
    // Rd8 mates; Rd7 leaves the first rank to Qe1 or Qc1.
    UseLevels({{0, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 w - - 0 1"}});
    OpenMap();
    PlayLevel(1);
    Move("d1d7");
    RunUntilEnd();
    ASSERT_TRUE(EndPanelShown());
    EXPECT_TRUE(ChessMng::Instance().CheckMate());
    // The side to move is the one that is mated, and Turn is true for White.
    EXPECT_TRUE(ChessMng::Instance().Turn) << "White is mated";
    ExpectFailureTexts(*this, Title(), Info(), Footer());
    EXPECT_FALSE(PlayerData::Instance().ChallengeData.Contains(0));
    // The default of -1 comes back, so the failure stored no progress.
    EXPECT_EQ(platform::PreferenceStore::instance().getInt("ReachedLevel", -1), -1);
}

TEST_F(PuzzleTest, AMateInTwoLevelIsSolvedAgainstTheRealReply) {
    // Progress must reach level 21 for its entry to be playable; that level uses file 20.
    platform::PreferenceStore::instance().setInt("ReachedLevel", 21);
    OpenMap();
    PlayLevel(21);
    ASSERT_EQ(Fen(), *platform::ResourceLoader().loadText("PuzzleLevels/20"));
    Move(KeyMove(2));
    RunUntilWhiteToMove();
    ASSERT_FALSE(EndPanelShown()) << "no mate in one";
    // Worked out afresh from the position after the computer's answer, so the test does not depend
    // on which reply it picks.
    Move(KeyMove(1));
    RunUntilEnd();
    EXPECT_EQ(Title(), "Challenge Completed !");
    EXPECT_EQ(Info(), "You solved for Challenge: Lvl.21 Two Move");
    EXPECT_TRUE(PlayerData::Instance().ChallengeData.Solved(20));
}
