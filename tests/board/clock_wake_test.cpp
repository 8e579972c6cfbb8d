// A running clock lets the frame loop sleep until its text changes.
#include "BoardFixture.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

using namespace platform;

TEST_F(BoardTest, ARunningClockAsksForAFrameJustWhenItsTextChanges) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 1));  // 5 minutes
    GameData& data = GameData::Instance();
    // After one frame about 299.233 s are left. The text changes when the clock falls below 299,
    // which is some 0.233 s away and so within the bounds below.
    data.Timer1 = 299.25f;
    Frame();
    const double in = board().nextUpdateIn();
    ASSERT_GT(in, 0.2);
    ASSERT_LT(in, 0.25);
    app().step(static_cast<float>(in) - 0.01f);
    EXPECT_EQ(clocks().TimerUI1->text(), "04 : 59");
    // Exactly 299 would still read 04 : 59, so the time asked for has to end just past the whole
    // second, or this frame would wake to an unchanged text.
    app().step(0.01f);
    EXPECT_EQ(clocks().TimerUI1->text(), "04 : 58");
    EXPECT_NEAR(board().nextUpdateIn(), 1, 0.01) << "then a second later";

    data.Timer1 = BoardUIMng::LowClock - 0.27f;
    EXPECT_NEAR(board().nextUpdateIn(), 0.73, 0.01) << "a low clock still shows whole seconds";
    // The text already reads 00 : 00 and will not change again, so the wake-up is for the end of
    // the game alone.
    data.Timer1 = 0.05f;
    EXPECT_NEAR(board().nextUpdateIn(), 0.05, 0.01) << "the time-out is a change too";
    app().step(0.06f);
    EXPECT_EQ(board().nextUpdateIn(), kIdle) << "the game is over";
}

TEST_F(BoardTest, AnUntimedGameWaitingForAMoveHasNoClockToWakeFor) {
    board().StartNewGame(GameSetup::TwoPlayers());
    Run(0.5f);
    EXPECT_EQ(board().nextUpdateIn(), kIdle);
}

TEST_F(BoardTest, TheTurnIndicatorSpinsForAsLongAsTheTurnLasts) {
    board().StartNewGame(GameSetup::TwoPlayers());
    // Well past the first few turns (1.4 s each): a quarter into a later turn it is half round.
    Run(10 * 1.4f + 0.45f);
    EXPECT_GT(clocks().ShowPiece[0]->localRotation, 30) << "still spinning";
    // Besides the angle, the loop must keep asking for frames soon, or the spinning would stand
    // still until the next touch.
    EXPECT_LT(app().nextFrameIn(), 0.25);
    EXPECT_FLOAT_EQ(clocks().ShowPiece[1]->localRotation, 0) << "the side waiting rests";
    Play("e2", "e4");
    EXPECT_FLOAT_EQ(clocks().ShowPiece[0]->localRotation, 0) << "upright once its turn ends";
    Run(10 * 1.4f + 0.45f);
    EXPECT_GT(clocks().ShowPiece[1]->localRotation, 30);
}
