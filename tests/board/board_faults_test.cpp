// Faults found by playing the board as a new user: each case failed before its mend.
#include <algorithm>

#include "BoardFixture.h"
#include "board/BoardLayout.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

using namespace platform;

namespace {

// The node's rectangle on screen (axis-aligned bounds of its corners).
Rect screenRect(const Node& node) {
    // The four corners go through the node's full transform, so the turns and scales of its
    // parents count too. The opposite corners alone would not do: a square turned by 45 degrees
    // has them one above the other, and its width would come out as zero.
    const Rect local = node.localRect();
    const Affine toWorld = node.localToWorld();
    // The extremes start the wrong way round, so the first corner replaces both.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 corner : {local.min(), local.max(), Vec2{local.x, local.y + local.h},
                        Vec2{local.x + local.w, local.y}}) {
        const Vec2 p = toWorld.apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Touching edges count as inside, and each side may stick out by half a unit, which absorbs float
// rounding: a span from -0.4 to 100.3 still lies in one from 0 to 100.
bool inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

}  // namespace

class BoardFaults : public BoardTest {
protected:
    // A two-player game from a position, with the clock setting given.
    void StartAt(const char* fen, int timer = 1, int increment = 1) {
        // The order matters: StartNewGame sets up players, clocks and the usual starting position,
        // so the FEN has to be loaded after it. GameInit then lays the pieces out from the new
        // position, and ChangePlayer hands the turn to the side the FEN names.
        board().StartNewGame(GameSetup::TwoPlayers(timer, increment));
        ChessMng::Instance().GameStart(fen);
        board().GameInit();
        board().ChangePlayer();
    }
    PromotionPanel& promotion() { return *board().promotionPanel; }
};

TEST_F(BoardFaults, APromotionPanelLeftOpenDiesWithItsGame) {
    // Timer setting 2 gives each side 5 minutes. With the default setting of 1 the game is untimed
    // and could not end by the clock below.
    StartAt("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", 2);
    GameData::Instance().CheckPromotion = true;
    Tap("a7");
    Tap("a8");
    ASSERT_TRUE(promotion().node().activeSelf());
    // Less than one frame of 1/60 s, so White's time runs out in the first frame of the run while
    // the choice of piece is still open.
    GameData::Instance().Timer1 = 0.01f;
    Run(1.0f);
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    EXPECT_FALSE(promotion().node().activeSelf()) << "the game's end closes the panel";

    board().RestartWithCurrentSettings();
    // The restarted game has Black's own rook on a8. A promotion still pending from the old game
    // would put a white piece there, add to the history or pass the turn, so the checks below
    // cover all three.
    promotion().ClickPiece(4);  // as a stale tap would
    Run(0.5f);
    ASSERT_NE(View("a8"), nullptr);
    EXPECT_EQ(View("a8")->pieceType, 'r');
    EXPECT_FALSE(View("a8")->IsWhite);
    EXPECT_TRUE(ChessMng::Instance().History.empty());
    EXPECT_TRUE(ChessMng::Instance().Turn);
}

TEST_F(BoardFaults, AnUndoNeverEndsTheGameOnTime) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 5));  // 5 minutes, 60 seconds a move
    GameData& data = GameData::Instance();
    Play("e2", "e4");
    // Black was given 60 seconds when the turn passed. Taking them back from 30 would leave -30,
    // so the clock is held at 0, and a waiting clock that stands at 0 must not count as a
    // time-out.
    data.Timer2 = 30;  // Black's increment cannot all be taken back
    Undo();
    Run(1.0f);
    EXPECT_EQ(data.GameState, GameState::Playing);
    EXPECT_FLOAT_EQ(data.Timer2, 0);
    EXPECT_GT(data.Timer1, 290);
    Play("e2", "e4");
    // The credit starts from the 0 left by the undo: 0 + 60, less the few frames Black's clock has
    // run since, stays above 59.
    EXPECT_GT(data.Timer2, 59) << "the increment comes back with the turn";
    EXPECT_EQ(data.GameState, GameState::Playing);
}

TEST_F(BoardFaults, TheMatingCaptureIsCounted) {
    // The game ends with the queen taking on f7, so this capture must reach the counter although a
    // mate never passes the turn on.
    PlayScholarsMate();
    ASSERT_TRUE(ChessMng::Instance().CheckMate());
    EXPECT_EQ(nodes().CapturedUIArr[4].numbTxt->text(), "1");  // a black pawn
    EXPECT_FLOAT_EQ(nodes().CapturedUIArr[4].Obj->alpha, 1);
}

TEST_F(BoardFaults, EnPassantLooksLikeTheCaptureItIsAndLogsNoTakenPiece) {
    StartAt("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    Tap("e5");
    // The points are stored file by file, counted from zero: d is file 3 and the sixth rank is 5,
    // which gives 3 * 8 + 5 = 29. The cell itself is empty, as the pawn to be taken stands on d5,
    // so the ring cannot depend on a piece being there.
    Node& dot = *nodes().movingPoints[3 * 8 + 5];  // d6
    ASSERT_TRUE(dot.activeSelf());
    EXPECT_EQ(dot.getComponent<Image>()->sprite.texture, nodes().captureRing->texture);
    EXPECT_FLOAT_EQ(dot.size().x, 76);
    Tap("d6");
    Run(0.4f);
    MoveLogCtrl& entry = *GamePageMng::Instance()->GameLogStack.back();
    EXPECT_FALSE(entry.Piece2->node().activeSelf()) << "an en passant entry has no taken piece";
    // The log entry hides its taken piece, yet the counter of taken black pawns still goes up.
    EXPECT_EQ(nodes().CapturedUIArr[4].numbTxt->text(), "1");
}

TEST_F(BoardFaults, TallFiguresOfATurningGameStandInTheirOwnCells) {
    GameData& data = GameData::Instance();
    data.Theme = 4;
    data.IsFlip = true;
    board().StartNewGame(GameSetup::TwoPlayers());
    Play("e2", "e4");
    Run(0.5f);  // Black's turn: the pieces have turned half round
    int checked = 0;
    for (PieceUI* view : board().PieceArr) {
        if (!view || !view->InGame) continue;
        SCOPED_TRACE(view->ToString());
        // Reducing the absolute angle modulo 360 lets 180, -180 and 540 degrees all pass as half a
        // turn.
        EXPECT_NEAR(std::fmod(std::fabs(view->node().localRotation), 360.0f), 180, 0.5f);
        // The figure's image is measured, not the piece's node, because a tall picture can reach
        // out of its cell while the node itself sits right.
        EXPECT_TRUE(
            inside(screenRect(view->image3D->node()), screenRect(board().CellOf(view->Index))));
        ++checked;
    }
    // Nothing has been taken after e2-e4, so all 32 pieces must have been measured. Without this
    // count the loop could skip every piece and still pass.
    EXPECT_EQ(checked, 32);
}

TEST_F(BoardFaults, AScreenThatTurnsBackFromTallGetsTheDesignsLayoutAgain) {
    Node& page = *board().Page();
    // Read before the first Fit, as this look is the reference that each later Fit gets back.
    // Taken from a page already fitted, it would hold the tall values instead.
    const BoardLayout::Look built = BoardLayout::Built(page, board().Clocks());
    const Vec2 a1 = Cell("a1").position();
    // Tall, then the design's height (a phone turned, a window made wider), then tall again.
    for (float height : {1560.0f, 1280.0f, 1560.0f, 1280.0f}) {
        SCOPED_TRACE(height);
        // Each shape comes round twice, so a Fit that built on the result of the last one instead
        // of on the given look would drift and show up in the second round.
        BoardLayout::Fit(page, board().Clocks(), height, built);
        Frame();
        const BoardLayout::Look now = BoardLayout::Built(page, board().Clocks());
        const bool tall = height > BoardLayout::TallMinHeight;
        EXPECT_FLOAT_EQ(now.cardHeight, tall ? BoardLayout::TallCardHeight : built.cardHeight);
        EXPECT_FLOAT_EQ(now.clockFont, tall ? 42 : built.clockFont);
        EXPECT_FLOAT_EQ(page.find("BoardGroup")->localScale.x,
                        tall ? BoardLayout::TallBoardScale() : 1);
        if (!tall) {
            EXPECT_EQ(Cell("a1").position(), a1) << "the board back where it was built";
        }
    }
}

TEST_F(BoardFaults, OnATallScreenTheBottomStripKeepsToTheBoard) {
    // The second size has the shape of 720 by 1560, since 1080 / 1.5 = 720 and 2340 / 1.5 = 1560,
    // so both the design's shape and a tall one are opened.
    for (auto [w, h] : {std::pair{720, 1280}, {1080, 2340}}) {
        SCOPED_TRACE(h);
        Open(w, h);
        // Heights grow upwards, so both differences are distances outward from the board: from the
        // first rank down to the lower strip, and from the eighth rank up to the upper one.
        const float below = Cell("a1").position().y - nodes().BottomCaptured->position().y;
        const float above = nodes().TopCaptured->position().y - Cell("a8").position().y;
        EXPECT_NEAR(below, above, 0.5f);
    }
}

TEST_F(BoardFaults, TheRulesScrollInsideTheirWindow) {
    Node& view = *app().find("Canvas/Panels/RulesWindow/Popup/RulesText");
    Node& content = *view.find("Content");
    auto* text = content.find("Text")->getComponent<Text>();
    // If the scrolled content were shorter than the text wants to be, its last lines would lie
    // beyond the end of the scroll.
    EXPECT_GE(content.size().y, text->preferredSize().y) << "all of the text can be reached";
    const Rect shown = screenRect(view);
    const Rect header = screenRect(*app().find("Canvas/Panels/RulesWindow/Popup/Header"));
    const Rect close = screenRect(*app().find("Canvas/Panels/RulesWindow/Popup/CloseBtn"));
    // The window's top edge may not rise above the header's lower edge, and its bottom edge may
    // not sink below the top of the close button. One unit of overlap is allowed at either end.
    EXPECT_LE(shown.y + shown.h, header.y + 1);
    EXPECT_GE(shown.y, close.y + close.h - 1);
}

TEST_F(BoardFaults, TheBalanceFitsInItsStripAndThePillKeepsOffTheClocks) {
    for (auto [w, h] : {std::pair{720, 1280}, {1080, 2340}}) {
        SCOPED_TRACE(h);
        Open(w, h);
        const Rect screen = screenRect(*app().find("Canvas"));
        for (int side = 0; side < 2; ++side) {
            Text& balance = *nodes().Advantage[side];
            // 39 is a full set against a bare king: 9 for the queen, 10 for the rooks, 12 for
            // bishops and knights and 8 for the pawns. Only promotions can lead to a larger
            // number.
            balance.setText("+39");
            const Rect box = screenRect(balance.node());
            const Rect bar =
                screenRect(*(side == 0 ? nodes().BottomCaptured : nodes().TopCaptured));
            EXPECT_LE(balance.preferredSize().x, balance.node().size().x) << "\"+39\" is not cut";
            EXPECT_TRUE(inside(box, bar));
            EXPECT_TRUE(inside(bar, screen));
        }
        // The pill moves to the card of the side that thinks; it covers neither card's clock.
        Node& pill = *clocks().ThinkingIndicator;
        for (int side = 0; side < 2; ++side) {
            pill.setParent(*clocks().PlayerCards[side]);
            const Rect p = screenRect(pill);
            const Rect clock = screenRect(*(side == 0 ? clocks().Timer1 : clocks().Timer2));
            // Only heights are compared: the pill has to lie wholly above or wholly below the
            // clock, whatever their places from left to right.
            EXPECT_TRUE(p.y >= clock.y + clock.h || clock.y >= p.y + p.h) << "side " << side;
            EXPECT_TRUE(inside(p, screenRect(*clocks().PlayerCards[side]))) << "side " << side;
        }
    }
}
