// A start position the rules refuse leaves the running game as it was.
#include "BoardFixture.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

TEST_F(BoardTest, ARefusedStartPositionLeavesTheGameAsItWas) {
    const char* const refused[] = {
        "4k3/8/8/8/8/8/8/3kK3 w - - 0 1",          // kings side by side
        "4k3/8/8/8/8/8/8/K1K5 w - - 0 1",          // a second white king
        "7k/8/8/8/8/8/8/B3K3 w - - 0 1",           // Black in check with White to move
        "4k3/8/8/8/8/8/8/4K3 w - - 0 2147483647",  // a counter that would overflow
        "not a position",
    };
    for (const char* fen : refused) {
        SCOPED_TRACE(fen);
        board().StartNewGame(GameSetup::TwoPlayers());
        Play("e2", "e4");
        const std::string before = ChessMng::Instance().GenerateFEN();
        const int challenges = PlayerData::Instance().ChallengeTotalGame;
        platform::LogCapture log;
        EXPECT_FALSE(board().StartChallengeGame(fen));
        EXPECT_FALSE(board().StartNewGame(GameSetup::Puzzle({fen, 7, 7})));
        EXPECT_FALSE(board().StartCustomizedGame(fen));
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Refused to start"));
        EXPECT_EQ(ChessMng::Instance().GenerateFEN(), before);
        EXPECT_EQ(ChessMng::Instance().History.size(), 1u);
        EXPECT_FALSE(GameData::Instance().IsChallenge);
        EXPECT_NE(GameData::Instance().ChallengeID, 7);  // the record names no refused puzzle
        EXPECT_EQ(PlayerData::Instance().ChallengeTotalGame, challenges);
        Play("e7", "e5");  // the game goes on
        EXPECT_EQ(ChessMng::Instance().History.size(), 2u);
    }
}

TEST_F(BoardTest, APuzzleSetupNamesThePuzzleAndKeepsTheRecordsLevelColourAndClocks) {
    board().StartNewGame(GameSetup::VsComputer(2, false, 3, 2));
    GameData& data = GameData::Instance();
    const float clock = data.Timer1;
    const int challenges = PlayerData::Instance().ChallengeTotalGame;
    ASSERT_TRUE(
        board().StartNewGame(GameSetup::Puzzle({"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 105, 3})));
    EXPECT_TRUE(data.IsChallenge);
    EXPECT_TRUE(data.IsOnePlayer);
    EXPECT_EQ(data.GameState, GameState::Playing);
    EXPECT_EQ(data.ChallengeID, 105);
    EXPECT_EQ(data.ChallengeMovecount, 3);
    EXPECT_EQ(PlayerData::Instance().ChallengeTotalGame, challenges + 1);
    // Played as a puzzle plays; the stored choices wait for the next game.
    EXPECT_EQ(data.Difficulty(), 4);
    EXPECT_TRUE(data.PlayerColor());
    EXPECT_EQ(data.TimerSetting(), 1);
    EXPECT_EQ(data.Timer1, clock);
    data.IsChallenge = false;
    EXPECT_EQ(data.Difficulty(), 2);
    EXPECT_FALSE(data.PlayerColor());
    EXPECT_EQ(data.TimerSetting(), 3);
    data.IsChallenge = true;
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    // The thin entry starts the puzzle the record names.
    ASSERT_TRUE(board().StartChallengeGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"));
    EXPECT_EQ(data.ChallengeID, 105);
    EXPECT_EQ(data.ChallengeMovecount, 3);
}
