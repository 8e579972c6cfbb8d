// Whole games and single moves played through touches.
#include "BoardFixture.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;

namespace {

// One half-move by square names; the same list feeds Play, which taps, and Drag, so both ways of
// moving are tested on one game.
struct Step {
    const char* from;
    const char* to;
};

// The shortest mate: Black mates on its second move.
constexpr Step kFoolsMate[] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}};

}  // namespace

TEST_F(BoardTest, FoolsMateByTapsShowsBlacksWinWithIconAndSound) {
    for (const Step& s : kFoolsMate) Play(s.from, s.to);
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    EXPECT_EQ(ChessMng::Instance().History.size(), 4u);
    Run(1.5f);
    EXPECT_TRUE(winPanel().node().activeInHierarchy());
    EXPECT_EQ(Title(), "Checkmate !");
    EXPECT_EQ(Info(), "Player 2 Wins !");
    EXPECT_EQ(ShownIcon(), 0);
    EXPECT_EQ(Sounds(3), 1);
    // A finished game takes no more touches: the white pieces stay untouchable.
    EXPECT_FALSE(View("e2")->image->raycastTarget);
    // Two-player games count only as played.
    EXPECT_EQ(PlayerData::Instance().Player2TotalGame, 1);
}

TEST_F(BoardTest, FoolsMateByDragsEndsTheSameWay) {
    for (const Step& s : kFoolsMate) {
        Drag(s.from, s.to);
        Run(0.4f);
        PieceUI* moved = View(s.to);
        ASSERT_NE(moved, nullptr) << s.to;
        EXPECT_EQ(moved->node().parent(), &Cell(s.to)) << "the view lands in its new cell";
    }
    Run(1.5f);
    EXPECT_EQ(Title(), "Checkmate !");
    EXPECT_EQ(Info(), "Player 2 Wins !");
    EXPECT_EQ(ShownIcon(), 0);
    EXPECT_EQ(Sounds(3), 1);
}

TEST_F(BoardTest, RefusedDropsReturnTheViewWithTheRefusedSound) {
    // Onto an empty cell that is no target, onto a piece of the same side, outside the board.
    struct Case {
        const char* name;
        Vec2 drop;
    };
    // None of these drops is a legal move from e2, so the pawn begins each case on e2 and one game
    // serves all three.
    const Case cases[] = {
        {"no target", At("e5")},
        {"own piece", At("d1")},
        {"outside the board", {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceUI* pawn = View("e2");
        ASSERT_NE(pawn, nullptr);
        // Sounds counts up over the whole test, so each case compares with its own starting
        // number.
        const int before = Sounds(6);
        const Vec2 a = At("e2");
        app().input().pushPointer(Input::PointerPhase::Down, a);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            // Six equal steps: i = 1 gives one sixth of the way and i = 6 the drop point itself.
            // The float divisor matters, as i / 6 in integers would stay 0 until the last step.
            app().input().pushPointer(Input::PointerPhase::Move, lerp(a, c.drop, i / 6.0f));
            Frame();
        }
        app().input().pushPointer(Input::PointerPhase::Up, c.drop);
        Frame();
        EXPECT_EQ(Sounds(6), before + 1);
        Run(0.25f);
        EXPECT_EQ(pawn->node().parent(), &Cell("e2"));
        // Zero offset inside the cell shows that the slide back has finished, not merely that the
        // parent was set again.
        EXPECT_EQ(pawn->node().anchoredPosition, (Vec2{0, 0}));
        EXPECT_TRUE(ChessMng::Instance().History.empty());
    }
}

TEST_F(BoardTest, TappingANonTargetBouncesAndKeepsTheSelection) {
    Tap("g1");
    ASSERT_EQ(board().MoveDic.size(), 2u);  // f3 and h3
    Tap("g4");
    // Read straight after the tap, while the view still hangs under SelectTransform; 0.3 seconds
    // later it is back in g1.
    EXPECT_EQ(View("g1")->node().parent(), nodes().SelectTransform) << "out towards the cell";
    Run(0.3f);
    EXPECT_EQ(Sounds(6), 1);
    EXPECT_EQ(View("g1")->node().parent(), &Cell("g1"));
    // Both targets and the selection survive the bounce, so the player can tap f3 or h3 next
    // without picking the knight again.
    EXPECT_EQ(board().MoveDic.size(), 2u);
    EXPECT_EQ(board().SelectPiece, View("g1"));
}

TEST_F(BoardTest, TargetsAreMarkedAndDottedOnlyWithMoveTips) {
    for (bool tips : {true, false}) {
        SCOPED_TRACE(tips);
        GameData::Instance().MoveTips = tips;
        Tap("b1");
        EXPECT_EQ(Cell("a3").tag, "BoardGrid");
        EXPECT_EQ(Cell("c3").tag, "BoardGrid");
        EXPECT_EQ(Cell("b3").tag, "BoardGrid_error");
        // The tags mark the legal cells with tips on or off; the dot alone follows the setting.
        EXPECT_EQ(nodes().movingPoints[2]->activeSelf(), tips);  // a3
        board().ClearRange();
    }
}

TEST_F(BoardTest, ThePromotionPanelFadesOutAndIgnoresALateTap) {
    board().StartCustomizedGame("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    Tap("a7");
    Tap("a8");
    PromotionPanel& panel = *board().promotionPanel;
    ASSERT_TRUE(panel.node().activeSelf());
    Run(0.4f);
    panel.ClickPiece(4);
    // 0.1 seconds falls inside the fade, hence an alpha strictly between 0 and 1; the further 0.4
    // below completes it.
    Run(0.1f);
    EXPECT_TRUE(panel.node().activeSelf()) << "the backdrop is still fading out";
    EXPECT_GT(panel.Backdrop()->alpha(), 0.0f);
    EXPECT_LT(panel.Backdrop()->alpha(), 1.0f);
    EXPECT_FALSE(panel.Backdrop()->raycastTarget) << "the board takes taps under it";
    EXPECT_FALSE(app().find("Canvas/Panels/PromotionPanel/Content")->activeSelf());
    // If either late call were obeyed, the move could be dropped or the piece become a knight; the
    // queen on a8 and the single History entry show that both were ignored.
    panel.ClickCancel();  // a tap that came too late
    panel.ClickPiece(1);
    Run(0.4f);
    EXPECT_FALSE(panel.node().activeSelf());
    ASSERT_NE(View("a8"), nullptr);
    EXPECT_EQ(View("a8")->pieceType, 'q');
    EXPECT_EQ(ChessMng::Instance().History.size(), 1u);

    // Undo puts the pawn back on a7, so the same panel can open a second time; the earlier fade
    // must not leave its content hidden or its backdrop deaf to taps.
    Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
    Run(0.4f);
    Tap("a7");
    Tap("a8");
    EXPECT_TRUE(panel.node().activeSelf()) << "it opens again whole";
    EXPECT_TRUE(app().find("Canvas/Panels/PromotionPanel/Content")->activeSelf());
    EXPECT_TRUE(panel.Backdrop()->raycastTarget);
}

TEST_F(BoardTest, PromotionThroughThePanelAndItsUndo) {
    // Button 1..4 give knight, bishop, rook, queen.
    const char expected[] = {'n', 'b', 'r', 'q'};
    for (int button = 1; button <= 4; ++button) {
        SCOPED_TRACE(button);
        board().StartCustomizedGame("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
        Tap("a7");
        EXPECT_EQ(board().MoveDic.size(), 1u) << "four promotions, one target";
        Tap("a8");
        ASSERT_TRUE(board().promotionPanel->node().activeSelf());
        // The tap on a8 only opens the panel; the move enters History once a piece is chosen.
        EXPECT_TRUE(ChessMng::Instance().History.empty());
        const int promotions = Sounds(7);
        board().promotionPanel->ClickPiece(button);
        Run(0.4f);
        ASSERT_NE(View("a8"), nullptr);
        EXPECT_EQ(View("a8")->pieceType, expected[button - 1]);
        // Ranks lie 16 apart in Board: counting from a1 at 0, a8 is 7 * 16 = 112, and a7, checked
        // after the undo, is 6 * 16 = 96.
        EXPECT_EQ(ChessMng::Instance().Board[112]->Type, expected[button - 1]);
        EXPECT_EQ(Sounds(7), promotions + 1);
        EXPECT_FALSE(board().promotionPanel->node().activeSelf());

        Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
        ASSERT_NE(View("a7"), nullptr);
        EXPECT_EQ(View("a7")->pieceType, 'p');
        EXPECT_EQ(View("a8"), nullptr);
        EXPECT_EQ(ChessMng::Instance().Board[96]->Type, 'p');
    }
}

TEST_F(BoardTest, PromotionPicturesFollowTheTheme) {
    for (int theme : {1, 4}) {
        GameData::Instance().Theme = theme;
        board().StartCustomizedGame("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
        Tap("a7");
        Tap("a8");
        const Vec2 size = board().promotionPanel->PieceImage[0]->node().size();
        EXPECT_EQ(size, theme == 4 ? (Vec2{60, 120}) : (Vec2{90, 90})) << theme;
        board().promotionPanel->ClickPiece(4);
        Run(0.4f);
    }
}

TEST_F(BoardTest, CastlingMovesTheRookAtTheEndOfTheKingsSlideAndUndoPutsItBack) {
    struct Case {
        const char* kingTo;
        const char* rookFrom;
        const char* rookTo;
    };
    const Case cases[] = {{"g1", "h1", "f1"}, {"c1", "a1", "d1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kingTo);
        board().StartCustomizedGame("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
        // Kept from before the move, so the later checks show that this same view travels to its
        // new cell and back.
        PieceUI* rook = View(c.rookFrom);
        Tap("e1");
        Tap(c.kingTo);
        // No time has run since the tap; the rook changes cells only during the 0.4 seconds that
        // follow.
        EXPECT_EQ(rook->node().parent(), &Cell(c.rookFrom)) << "the rook waits for the king";
        Run(0.4f);
        EXPECT_EQ(rook->node().parent(), &Cell(c.rookTo));
        EXPECT_EQ(View(c.rookTo), rook);
        EXPECT_NE(View(c.kingTo), nullptr);

        board().ClearRange();
        // The rules go first: UndoMove returns the move that UndoShowMove needs to put the views
        // back.
        const Move move = ChessMng::Instance().UndoMove();
        board().UndoShowMove(move);
        EXPECT_EQ(View(c.rookFrom), rook);
        EXPECT_EQ(rook->node().parent(), &Cell(c.rookFrom));
        EXPECT_NE(View("e1"), nullptr);
    }
}

TEST_F(BoardTest, EnPassantHidesThePawnBehindCountsItAndPlaysTheMoveSound) {
    board().StartCustomizedGame("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    // Taken while the pawn is still on d7, because after the capture no square leads to its view.
    PieceUI* victim = View("d7");
    Play("d7", "d5");
    const int moves = Sounds(4);
    Play("e5", "d6");
    EXPECT_EQ(Sounds(4), moves + 1);
    // An ordinary capture plays sound 5, as the next test shows; taking en passant sounds like a
    // plain move.
    EXPECT_EQ(Sounds(5), 0);
    EXPECT_FALSE(victim->InGame);
    EXPECT_FALSE(victim->node().activeSelf());
    // The pawn taken stood on d5, not on the target square d6, so d5 must be emptied as well.
    EXPECT_EQ(View("d5"), nullptr);
    // Counter 4 counts captured black pawns.
    EXPECT_EQ(nodes().CapturedUIArr[4].numbTxt->text(), "1");
    EXPECT_FLOAT_EQ(nodes().CapturedUIArr[4].Obj->alpha, 1.0f);
}

TEST_F(BoardTest, UndoingACaptureRestoresThePieceAndLowersItsCounter) {
    board().StartCustomizedGame("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    Play("e4", "d5");
    EXPECT_EQ(nodes().CapturedUIArr[4].numbTxt->text(), "1");
    EXPECT_EQ(Sounds(5), 1);
    Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
    ASSERT_NE(View("d5"), nullptr);
    EXPECT_FALSE(View("d5")->IsWhite);
    EXPECT_EQ(View("d5")->pieceType, 'p');
    EXPECT_EQ(nodes().CapturedUIArr[4].numbTxt->text(), "0");
    // At a count of 0 the counter is dimmed to 0.3; one captured pawn brings it to the full 1.0.
    EXPECT_FLOAT_EQ(nodes().CapturedUIArr[4].Obj->alpha, 0.3f);
    EXPECT_EQ(Sounds(8), 1);
}
