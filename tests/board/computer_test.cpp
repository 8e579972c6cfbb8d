// Games against the computer and the hint: these start the search worker.
#include <atomic>
#include <thread>

#include "BoardFixture.h"
#include "ai/ChessAIMng.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "board/PieceUI.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

using namespace platform;

namespace {

bool thinking() {
    return ChessAIMng::Instance().thinking.load(std::memory_order_acquire);
}

// A busy middle game, so that a deep search takes a while.
constexpr const char* kBusyWhite =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* kBusyBlack =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1";

}  // namespace

TEST_F(BoardTest, EasyComputerRepliesNineTenthsOfASecondAfterTheTurnPasses) {
    board().StartNewGame(GameSetup::VsComputer(1, true));
    Tap("e2");
    Tap("e4");
    const double moved = app().time().time() - 1.0 / 60;  // the move was made in the last frame
    ASSERT_EQ(ChessMng::Instance().History.size(), 1u);
    while (ChessMng::Instance().History.size() == 1 && app().time().time() < moved + 2) Frame();
    const double replied = app().time().time() - moved;
    EXPECT_GE(replied, 0.9 - 1e-4);
    EXPECT_LT(replied, 0.9 + 1.5 / 60);
    EXPECT_FALSE(thinking()) << "the lowest level needs no search";
    EXPECT_EQ(GamePageMng::Instance()->GameLogStack.size(), 2u);
}

TEST_F(BoardTest, ComputerCaptureShowsInTheLogAndTheCounters) {
    board().StartNewGame(GameSetup::VsComputer(3, true));
    ChessMng::Instance().GameStart("3qk3/8/8/8/8/8/8/3QK3 w - - 0 1");
    board().GameInit();
    board().ChangePlayer();
    Play("d1", "d7");  // check: Black must take the queen
    // The board belongs to the worker while it thinks: look only once it is done.
    FramesWhile([] { return thinking() || ChessMng::Instance().History.size() < 2; });
    ASSERT_EQ(ChessMng::Instance().History.size(), 2u);
    Run(0.5f);
    EXPECT_EQ(nodes().CapturedUIArr[5].numbTxt->text(), "1");  // a white queen taken
    EXPECT_FLOAT_EQ(nodes().CapturedUIArr[5].Obj->alpha, 1);
    const auto& log = GamePageMng::Instance()->GameLogStack;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[1]->Piece2->node().activeSelf());
    EXPECT_EQ(log[1]->Log->text().substr(2), "xd7");
    // The person's pieces are touchable again, the computer's are not.
    EXPECT_TRUE(View("e1")->image->raycastTarget);
}

TEST_F(BoardTest, FramesKeepComingWhileTheExpertThinks) {
    board().StartNewGame(GameSetup::VsComputer(5, true));
    board().StopComputerTurn();
    ChessMng::Instance().GameStart(kBusyBlack);
    board().GameInit();
    board().ChangePlayer();  // the computer is to move
    for (int i = 0; i < 120 && !thinking(); ++i) Frame();
    // The frame that started the search ended without waiting for it.
    ASSERT_TRUE(thinking());
    // The person's pieces are untouchable during the search.
    EXPECT_FALSE(View("e1")->image->raycastTarget);
    const auto frames = app().time().frameCount();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(app().time().frameCount(), frames + 10);
}

TEST_F(BoardTest, UndoWhileTheComputerThinksStopsItAndTakesBackThePersonsMove) {
    board().StartNewGame(GameSetup::VsComputer(5, true));
    ChessMng::Instance().GameStart(kBusyWhite);
    board().GameInit();
    board().ChangePlayer();
    Play("a2", "a3");
    for (int i = 0; i < 120 && !thinking(); ++i) Frame();
    ASSERT_TRUE(thinking());
    Tap(app().find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
    FramesWhile([] { return thinking() || ChessAIMng::Instance().ForceQuit; });
    Run(1.5f);
    EXPECT_FALSE(thinking());
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), kBusyWhite);
    EXPECT_TRUE(ChessMng::Instance().History.empty());
    EXPECT_TRUE(GamePageMng::Instance()->GameLogStack.empty());
    ASSERT_NE(View("a2"), nullptr);
    EXPECT_EQ(View("a3"), nullptr);
    EXPECT_TRUE(View("a2")->image->raycastTarget) << "the person's turn again";
    EXPECT_EQ(Sounds(8), 1);
}

TEST_F(BoardTest, HintMarksAMoveAndIsIgnoredWhileASearchRuns) {
    board().StartNewGame(GameSetup::TwoPlayers());
    // The worker waits after its first iteration until the checks below are done, so a fast
    // search cannot end before them.
    std::atomic<bool> release{false};
    std::atomic<int> searches{0};
    ChessAIMng& ai = ChessAIMng::Instance();
    ai.OnIterationDone = [&](int depth, int) {
        if (depth == 1) ++searches;
        while (!release.load()) std::this_thread::yield();
    };
    Tap(app().find("Canvas/GamePage/BottomBtn/HintBtn")->position());
    EXPECT_TRUE(board().hintThinking());
    EXPECT_FALSE(View("e2")->canvasG->blocksRaycasts) << "touches pass through while it thinks";
    board().GetHint();  // a second request while the first runs
    release = true;
    FramesWhile([&] { return board().hintThinking(); });
    ai.OnIterationDone = nullptr;
    EXPECT_EQ(searches.load(), 1);
    ASSERT_FALSE(board().hintThinking());
    const Move hint = ChessAIMng::Instance().resultMove;
    auto* from = static_cast<Image*>(board().CellOf(hint.from).graphic());
    EXPECT_EQ(from->color, BoardUIMng::SelectColor);
    EXPECT_TRUE(nodes().movingPoints[Helper::Index128ToUIBoard(hint.to)]->activeSelf());
    EXPECT_TRUE(View("e2")->canvasG->blocksRaycasts);
    EXPECT_TRUE(ChessMng::Instance().History.empty()) << "a hint is shown, not played";
}

TEST_F(BoardTest, HintOnTheComputersTurnIsIgnored) {
    board().StartNewGame(GameSetup::VsComputer(1, true));
    Play("e2", "e4");  // the computer replies after 0.9 s
    board().GetHint();
    EXPECT_FALSE(board().hintThinking());
    Run(1.0f);
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u);
    EXPECT_TRUE(ChessMng::Instance().Turn) << "the person's turn again";
}

TEST_F(BoardTest, AHintClearsTheSelectionSoNoCellTakesAMoveDuringTheSearch) {
    board().StartNewGame(GameSetup::TwoPlayers());
    Tap("e2");
    ASSERT_FALSE(board().MoveDic.empty());
    board().GetHint();
    EXPECT_TRUE(board().MoveDic.empty());
    EXPECT_FALSE(Cell("e4").graphic()->raycastTarget);
    FramesWhile([&] { return board().hintThinking(); });
}
