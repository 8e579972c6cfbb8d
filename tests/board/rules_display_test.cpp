// Board orientation, flipping, themes and the start of a game on screen.
#include "BoardFixture.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "board/PieceUI.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

using namespace platform;

TEST_F(BoardTest, AStartLaysOutEveryPieceOnceAndKeepsTheSparesHidden) {
    board().StartCustomizedGame("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    int shown = 0;
    // && binds before +=, so each view adds 1 or 0 to the sum.
    for (PieceUI* view : board().PieceArr) shown += view->InGame && view->node().activeSelf();
    EXPECT_EQ(shown, 3);
    // There are 32 piece views; the two kings and the rook use 3, and the other 29 wait on the
    // stack.
    EXPECT_EQ(board().CapturedPieceStack.size(), 29u);
    EXPECT_EQ(View("e8"), board().Kings[1]);
    EXPECT_EQ(View("e1"), board().Kings[0]);
    EXPECT_EQ(View("a1")->ToString(), "White r: a1 >>> Alive");
    // An ordinary start needs all 32, so the views put aside by the small position must come back
    // into play.
    board().StartNewGame(GameSetup::TwoPlayers());
    for (PieceUI* view : board().PieceArr) EXPECT_TRUE(view->InGame);
    EXPECT_TRUE(board().CapturedPieceStack.empty());
}

TEST_F(BoardTest, PlayingBlackTurnsTheBoardAndTheComputerMovesFirst) {
    // The second argument is the player's colour: false gives the player Black, so the computer
    // has White and the Player 1 card.
    board().StartNewGame(GameSetup::VsComputer(1, false));
    EXPECT_FLOAT_EQ(nodes().BoardGroup->localRotation, 180);
    EXPECT_TRUE(board().IsColumnRotated());
    // Turning the board also reverses the cells inside a column: a1 is the first child here, a8
    // when White is at the bottom.
    EXPECT_EQ(nodes().BoardColumn[0]->child(0).name(), "a1");
    EXPECT_EQ(TextAt("Canvas/GamePage/Players/Player1Card/Player1"), "Computer");
    EXPECT_EQ(TextAt("Canvas/GamePage/Players/Player2Card/Player2"), "Player");
    EXPECT_EQ(TextAt("Canvas/GamePage/Header/PvETransform/ComLevel"), "Easy");
    // Pieces stay upright on screen.
    EXPECT_FLOAT_EQ(View("e1")->node().localRotation, 180);
    // One second is enough for the computer's first move, and exactly one entry shows that it then
    // waits for the player.
    Run(1.0f);
    EXPECT_EQ(ChessMng::Instance().History.size(), 1u);

    board().StartNewGame(GameSetup::VsComputer(1, true));
    EXPECT_FLOAT_EQ(nodes().BoardGroup->localRotation, 0);
    EXPECT_FALSE(board().IsColumnRotated());
    EXPECT_EQ(nodes().BoardColumn[0]->child(0).name(), "a8");
}

TEST_F(BoardTest, LevelCaptionKnowsTheTenLevelsAndIgnoresOthers) {
    const char* names[] = {"Easy",     "Middle",   "Hard",     "Advanced", "Expert",
                           "Elo 1800", "Elo 2000", "Elo 2200", "Elo 2500", "Maximum"};
    for (int level = 1; level <= 10; ++level) {
        board().setComLevel(level);
        EXPECT_EQ(nodes().ComLevel->text(), names[level - 1]);
    }
    // 0 and 11 lie just outside the range; the caption left by level 10 must stay.
    board().setComLevel(0);
    board().setComLevel(11);
    EXPECT_EQ(nodes().ComLevel->text(), "Maximum");
}

TEST_F(BoardTest, APuzzleHeaderNamesThePuzzleCountsItsMovesAndShowsNoClocks) {
    // A timed game first: its clock rows must not stay on for the puzzle.
    board().StartNewGame(GameSetup::VsComputer(3, true, 2, 1));
    ASSERT_TRUE(clocks().Timer1->activeSelf());
    struct Case {
        int id, moves;
        const char* title;
        const char* left;
    };
    // The map's first level (file 0) allows move 1 with a move count of 0.
    const Case cases[] = {{205, 2, "Puzzle 16 · Mate in 2", "Moves left: 2"},
                          {103, 1, "Puzzle 4 · Mate in 1", "Moves left: 1"},
                          {0, 0, "Puzzle 1 · Mate in 1", "Moves left: 1"}};
    for (const Case& c : cases) {
        // StartChallengeGame is passed only the position; the header takes id and move count from
        // GameData, so they must be set before the call.
        GameData::Instance().ChallengeID = c.id;
        GameData::Instance().ChallengeMovecount = c.moves;
        board().StartChallengeGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
        EXPECT_EQ(nodes().ComLevel->text(), c.title);
        EXPECT_EQ(nodes().LevelWinRate->text(), c.left);
        EXPECT_FALSE(nodes().VsCaption->activeSelf());
        EXPECT_FALSE(clocks().Timer1->activeSelf());
        EXPECT_FALSE(clocks().Timer2->activeSelf());
        EXPECT_FLOAT_EQ(nodes().BoardGroup->localRotation, 0);
    }
    // White's move spent: one left while Black answers.
    GameData::Instance().ChallengeMovecount = 2;
    board().StartChallengeGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    Play("g1", "f1");
    EXPECT_EQ(nodes().LevelWinRate->text(), "Moves left: 1");
    // A plain game afterwards names the level again.
    board().StartNewGame(GameSetup::VsComputer(2, true));
    EXPECT_TRUE(nodes().VsCaption->activeSelf());
    EXPECT_FALSE(nodes().LevelWinRate->node().activeSelf());
    EXPECT_EQ(nodes().ComLevel->text(), "Middle");
}

TEST_F(BoardTest, TwoPlayerPiecesFaceTheSideToMoveAndTheCellOrderTurns) {
    PieceUI* knight = View("g1");
    Play("e2", "e4");
    // After White's move it is Black's turn, so even White's knight is turned by 180 degrees;
    // Black's reply brings it back to 0.
    EXPECT_FLOAT_EQ(knight->node().localRotation, 180);
    EXPECT_TRUE(board().IsColumnRotated());
    Play("e7", "e5");
    EXPECT_FLOAT_EQ(knight->node().localRotation, 0);
    EXPECT_FALSE(board().IsColumnRotated());
    // Without flipping the pieces keep facing White.
    GameData::Instance().IsFlip = false;
    Play("g1", "f3");
    // Black is to move again, as after e2-e4, yet the angle stays 0, so the setting alone makes
    // the difference.
    EXPECT_FLOAT_EQ(knight->node().localRotation, 0);
    // GameData is one shared instance, so the setting is put back for whatever runs next.
    GameData::Instance().IsFlip = true;
}

TEST_F(BoardTest, ThemeButtonCyclesThemesAndRedrawsPiecesIconsAndLog) {
    Play("e2", "e4");
    Play("d7", "d5");
    // The capture puts a black pawn into counter 4, whose size is checked under both themes below.
    Play("e4", "d5");
    Node* themeBtn = app().find("Canvas/GamePage/BottomBtn/ThemeBtn");
    // Starting at 3 lets two taps cover both the step to 4 and the wrap from 4 to 1.
    GameData::Instance().Theme = 3;
    Tap(themeBtn->position());
    EXPECT_EQ(GameData::Instance().Theme, 4);
    PieceUI* queen = View("d1");
    // A piece view carries two images and shows one of them: image3D for theme 4, image2D for
    // theme 1.
    EXPECT_TRUE(queen->image3D->node().activeSelf());
    EXPECT_FALSE(queen->image2D->node().activeSelf());
    EXPECT_EQ(queen->image3D->sprite.name.find("4_wQ@2x") != std::string::npos, true)
        << queen->image3D->sprite.name;
    for (MoveLogCtrl* entry : GamePageMng::Instance()->GameLogStack)
        EXPECT_EQ(entry->Piece1->node().size(), (Vec2{32, 64}));
    EXPECT_EQ(GamePageMng::Instance()->GameLogStack.back()->Piece2->node().size(), (Vec2{32, 64}));
    EXPECT_EQ(nodes().CapturedUIArr[4].rect->size(), (Vec2{32, 64}));
    Tap(themeBtn->position());
    EXPECT_EQ(GameData::Instance().Theme, 1);
    EXPECT_TRUE(queen->image2D->node().activeSelf());
    EXPECT_EQ(nodes().CapturedUIArr[4].rect->size(), (Vec2{48, 48}));
}

TEST_F(BoardTest, TurnIconsShowTheLastPieceEachSideMoved) {
    Play("g1", "f3");
    EXPECT_EQ(board().Clocks().last2Move()[0], 'n');
    // Index 0 is White and 1 is Black. Until Black has moved its entry reads 'k', and a move
    // replaces only the mover's own entry.
    EXPECT_EQ(board().Clocks().last2Move()[1], 'k');
    Play("e7", "e5");
    EXPECT_EQ(board().Clocks().last2Move()[1], 'p');
    EXPECT_EQ(board().Clocks().last2Move()[0], 'n');
}
