// Clocks and the ways a game ends.
#include "BoardFixture.h"
#include "board/PieceUI.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/SoundManager.h"

using namespace platform;

// Seconds are cut, not rounded: 59.9 stays at 59, and 125.5 is two minutes and 5.5 seconds, shown
// as 02 : 05. An hour stays 60 minutes, and a clock that has slipped below zero reads as zero.
TEST(ClockText, WholeMinutesAndSecondsTruncated) {
    const std::pair<float, const char*> cases[] = {
        {300, "05 : 00"},
        {3600, "60 : 00"},
        {59.9f, "00 : 59"},
        {125.5f, "02 : 05"},
        {0, "00 : 00"},
        // Low clocks too: tenths would run past the card.
        {19.99f, "00 : 19"},
        {7.8f, "00 : 07"},
        {0.1f, "00 : 00"},
        {-0.4f, "00 : 00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(BoardClocks::ClockText(seconds), text) << seconds;
}

TEST_F(BoardTest, ClocksShowTheirStartAndHideWhenUntimed) {
    // Setting 1 means untimed, 2 gives 5 minutes and 5 gives 60.
    const std::tuple<int, const char*, bool> cases[] = {
        {1, "——", false}, {2, "05 : 00", true}, {5, "60 : 00", true}};
    for (auto [setting, text, shown] : cases) {
        board().StartNewGame(GameSetup::TwoPlayers(setting, 1));
        EXPECT_EQ(clocks().TimerUI1->text(), text);
        EXPECT_EQ(clocks().TimerUI2->text(), text);
        EXPECT_EQ(clocks().Timer1->activeSelf(), shown);
        // The name stands 20 higher when the clock is shown and goes back to 0 when it is hidden.
        EXPECT_FLOAT_EQ(clocks().player1NameRect->anchoredPosition.y, shown ? 20.0f : 0.0f);
    }
}

TEST_F(BoardTest, TheIncrementGoesToTheSideWhoseTurnBeginsAndUndoTakesItBack) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 2));  // 5 minutes, 5 seconds a move
    GameData& data = GameData::Instance();
    const float frame = 1.0f / 60;
    Tap("e2");
    Tap("e4");
    // Black's clock has run for the frame the move was made in.
    EXPECT_NEAR(data.Timer2, 305 - frame, 1e-3);
    EXPECT_LT(data.Timer1, 300) << "White's clock ran and gained nothing";
    const float white = data.Timer1;
    Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
    // The clock reads 300 + 5 - 5 less two frames: one for the move and one for the tap on undo.
    // Only the increment is taken back, so both frames stay spent.
    EXPECT_NEAR(data.Timer2, 300 - 2 * frame, 1e-3);
    EXPECT_LE(data.Timer1, white) << "time spent is not given back";
}

TEST_F(BoardTest, TakingBackAnIncrementNeverLeavesAClockBelowZero) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 5));  // 60 seconds a move
    Tap("e2");
    Tap("e4");
    // Taking back 60 seconds from 20 would give -40, which has to be held at 0.
    GameData::Instance().Timer2 = 20;
    board().ClearRange();
    // The rules take the move back first, and what they return tells the board which move to show
    // undone. Calling this directly instead of tapping the button lets no frame run in between, so
    // the clock can be compared with exactly 0.
    board().UndoShowMove(ChessMng::Instance().UndoMove());
    EXPECT_FLOAT_EQ(GameData::Instance().Timer2, 0);
    EXPECT_EQ(clocks().TimerUI2->text(), "00 : 00");
}

TEST_F(BoardTest, TimeOutEndsTheGameInTheFrameTheClockReachesZero) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 1));
    GameData& data = GameData::Instance();
    // One frame takes about 0.0167 s: after the first 0.0133 s are left and the game goes on,
    // after the second the clock has passed zero.
    data.Timer1 = 0.03f;
    Frame();
    EXPECT_EQ(data.GameState, GameState::Playing);
    Frame();
    EXPECT_EQ(data.GameState, GameState::GameEnd);
    const float stopped = data.Timer1;
    Run(1.5f);
    EXPECT_FLOAT_EQ(data.Timer1, stopped) << "the clocks stop with the game";
    EXPECT_EQ(ShownIcon(), 3);
    EXPECT_EQ(Title(), "Time Out !");
    // White's clock ran out, so the second player wins.
    EXPECT_EQ(Info(), "Player 2 Wins !");
    EXPECT_EQ(Sounds(1) + Sounds(2) + Sounds(3), 0) << "a time-out plays no sound";
}

TEST_F(BoardTest, UntimedGamesNeverEndByTime) {
    board().StartNewGame(GameSetup::TwoPlayers());
    // A clock at zero only ends a timed game. In an untimed one the value has no meaning and must
    // not be read as a time-out.
    GameData::Instance().Timer1 = 0;
    Run(0.5f);
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
}

struct EndingCase {
    const char* name;
    const char* fen;
    std::vector<std::pair<const char*, const char*>> moves;
    const char* title;
    const char* info;
    // As the rows below use them, a draw shows icon 1 with sound 1, and a win by mate shows icon 0
    // with sound 3.
    int icon;
    int sound;
};

class EndingTest : public BoardTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, TheRuleEndsTheGameWithItsTexts) {
    const EndingCase& c = GetParam();
    board().StartCustomizedGame(c.fen);
    // Reset after the game has started, so that only sounds made by the moves and the ending are
    // counted.
    SoundManager::Instance().PlayCount.fill(0);
    for (auto [from, to] : c.moves) {
        // Checked before each move, so the game must end with the last move of the row and not
        // earlier. For the repetition this means that the second occurrence of a position is not
        // yet a draw.
        ASSERT_EQ(GameData::Instance().GameState, GameState::Playing) << from << to;
        Play(from, to);
    }
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    // The state changes as soon as the move is shown, but the result panel comes later, so its
    // texts and icon are read after a wait.
    Run(1.2f);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Info(), c.info);
    EXPECT_EQ(ShownIcon(), c.icon);
    EXPECT_EQ(Sounds(c.sound), 1);
}

// How each row reaches its rule: the queen on b6 takes a7, b7 and b8 from the king without giving
// check; the king takes the last pawn and leaves two bare kings; the rook and king go out and back
// twice, so the starting position stands for the third time after eight half-moves; and the FEN's
// count of 99 half-moves becomes 100 with one quiet rook move. The name function is needed because
// gtest would otherwise number the cases, and it accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, EndingTest,
    ::testing::Values(EndingCase{"Stalemate",
                                 "k7/8/3Q4/8/8/8/8/7K w - - 0 1",
                                 {{"d6", "b6"}},
                                 "Draw Game",
                                 "Draw by Stalemate",
                                 1,
                                 1},
                      EndingCase{"InsufficientMaterial",
                                 "k7/8/8/8/8/8/1p6/K7 w - - 0 1",
                                 {{"a1", "b2"}},
                                 "Draw Game",
                                 "Draw by Insufficient Material",
                                 1,
                                 1},
                      EndingCase{"ThreefoldRepetition",
                                 "4k3/8/8/8/8/8/8/R3K3 w - - 0 1",
                                 {{"a1", "a2"},
                                  {"e8", "d8"},
                                  {"a2", "a1"},
                                  {"d8", "e8"},
                                  {"a1", "a2"},
                                  {"e8", "d8"},
                                  {"a2", "a1"},
                                  {"d8", "e8"}},
                                 "Draw Game",
                                 "Draw by Threefold",
                                 1,
                                 1},
                      EndingCase{"FiftyMoveRule",
                                 "4k3/8/8/8/8/8/8/R3K3 w - - 99 60",
                                 {{"a1", "a2"}},
                                 "Draw Game",
                                 "Draw by Fifty-move rule",
                                 1,
                                 1},
                      // Mate is tested first: a mate on the hundredth half-move is a win.
                      EndingCase{"MateOnTheHundredthHalfMove",
                                 "4k3/R7/8/8/8/8/8/1R2K3 w - - 99 60",
                                 {{"b1", "b8"}},
                                 "Checkmate !",
                                 "Player 1 Wins !",
                                 0,
                                 3}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AMateNeitherPassesTheTurnNorAddsTheIncrementNorWiggles) {
    board().StartCustomizedGame("4k3/R7/8/8/8/8/8/1R2K3 w - - 0 1");
    // Set by hand, as the customized game is started from a FEN alone. Increment setting 2 is 5
    // seconds, so Black's clock would show about 105 if the mate had passed the turn.
    GameData::Instance().SetTimerSetting(2);
    GameData::Instance().SetAddTimeSetting(2);
    GameData::Instance().Timer2 = 100;
    Play("b1", "b8");
    Run(0.5f);
    EXPECT_FLOAT_EQ(GameData::Instance().Timer2, 100);
    EXPECT_TRUE(board().isWhiteMove);
    EXPECT_EQ(tween::count(board().Kings[1]->node()), 0);
}

TEST_F(BoardTest, AKingStillInCheckWigglesAndStopsAtTheNextMove) {
    board().StartCustomizedGame("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    Play("a1", "a8");
    PieceUI* king = board().Kings[1];
    Run(0.1f);
    EXPECT_GT(tween::count(king->node()), 0);
    const float angle = king->node().localRotation;
    EXPECT_TRUE(angle > 175 || angle < 5 || (angle > -5 && angle < 5)) << angle;
    // The king steps off the eighth rank and out of the rook's check, so no tween may be left on
    // its node.
    Play("e8", "e7");
    EXPECT_EQ(tween::count(king->node()), 0);
}

TEST_F(BoardTest, OnePlayerLossByMateCountsNoWin) {
    // The person plays Black against an Easy computer; White's queen mates at once.
    board().StartNewGame(GameSetup::VsComputer(1, false));
    // White is the computer's side and is to move, so its pending turn is stopped first. Otherwise
    // it could play a move of its own before the mate is shown by hand.
    board().StopComputerTurn();
    ChessMng::Instance().GameStart("7k/8/6K1/8/8/8/1p6/Q7 w - - 0 1");
    board().GameInit();
    Move mate{};
    // Squares are numbered rank * 16 + file, both from zero: a1 is 0 and a8 is 7 * 16 + 0 = 112.
    // The call asks for the moves of the white piece on a1.
    for (const Move& m : ChessMng::Instance().GetMove(true, 0))
        if (m.to == 112) mate = m;  // Qa1-a8#
    // If no such move was found, the empty move still has 0 as its target. The test stops here
    // rather than showing a move that does not exist.
    ASSERT_EQ(mate.to, 112);
    board().ShowMove(mate);
    Run(1.5f);
    EXPECT_EQ(Info(), "Computer Wins !");
    EXPECT_EQ(ShownIcon(), 2);
    EXPECT_EQ(Sounds(2), 1);
    // Level 1 is stored at index 0. The lost game adds to the games played at that level but not
    // to the games won.
    EXPECT_EQ(PlayerData::Instance().P1LvGameWon[0], 0);
    EXPECT_EQ(PlayerData::Instance().P1LvTotalGame[0], 1);
}

TEST_F(BoardTest, UndoAfterTheEndReopensTheGame) {
    for (auto [from, to] : {std::pair{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}})
        Play(from, to);
    ASSERT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    EXPECT_EQ(ChessMng::Instance().History.size(), 3u) << "two players: one half-move back";
    // Three half-moves are left, so Black is to move again, and the queen can go to e7 because the
    // pawn has left it. A fourth entry shows that the reopened game really takes moves.
    Play("d8", "e7");
    EXPECT_EQ(ChessMng::Instance().History.size(), 4u);
}

TEST_F(BoardTest, UndoAfterAMateInAOnePlayerGameBringsBackThePersonsTurn) {
    struct Case {
        const char* name;
        bool personWhite;
        const char* fen;
        const char* personFrom;
        const char* personTo;
        int computerMateTo;  // where the computer's queen on a2 mates, -1 for no such move
    };
    // The number of half-moves taken back differs. When the computer mated, its move and the
    // person's before it both go; when the person mated, only that one move goes. In both cases
    // the history ends empty with the person to move.
    const Case cases[] = {
        {"the computer mated", false, "7k/8/6K1/8/8/8/Q7/7r b - - 0 1", "h1", "h3", 112},
        {"the person mated", true, "4k3/R7/8/8/8/8/8/1R2K3 w - - 0 1", "b1", "b8", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board().StartNewGame(GameSetup::VsComputer(1, c.personWhite));
        board().StopComputerTurn();
        ChessMng::Instance().GameStart(c.fen);
        board().GameInit();
        board().ChangePlayer();
        Tap(c.personFrom);
        Tap(c.personTo);
        if (c.computerMateTo >= 0) {
            // The person's move has passed the turn and set the computer going again, so it is
            // stopped a second time before its mate is played by hand.
            board().StopComputerTurn();
            Run(0.4f);
            // Square 16 is a2, one rank of 16 above a1. From there the queen goes up the open file
            // to a8, which is 112.
            for (const Move& m : ChessMng::Instance().GetMove(true, 16))
                if (m.to == c.computerMateTo) board().ShowMove(m);
        }
        Run(0.4f);
        ASSERT_EQ(GameData::Instance().GameState, GameState::GameEnd);
        Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
        EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
        EXPECT_TRUE(ChessMng::Instance().History.empty());
        EXPECT_EQ(ChessMng::Instance().Turn, c.personWhite);
        EXPECT_TRUE(View(c.personFrom)->image->raycastTarget);
        // Longer than the 0.9 s the computer waits before it replies at this level, so a reply
        // still pending from before the undo would show up in the history.
        Run(1.0f);
        EXPECT_TRUE(ChessMng::Instance().History.empty()) << "the computer waits its turn";
        EXPECT_FALSE(winPanel().node().activeSelf()) << "the reopened game shows no result";
    }
}
