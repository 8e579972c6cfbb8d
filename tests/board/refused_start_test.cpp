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
        EXPECT_FALSE(board().StartCustomizedGame(fen));
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Refused to start"));
        EXPECT_EQ(ChessMng::Instance().GenerateFEN(), before);
        EXPECT_EQ(ChessMng::Instance().History.size(), 1u);
        EXPECT_FALSE(GameData::Instance().IsChallenge);
        EXPECT_EQ(PlayerData::Instance().ChallengeTotalGame, challenges);
        Play("e7", "e5");  // the game goes on
        EXPECT_EQ(ChessMng::Instance().History.size(), 2u);
    }
}
