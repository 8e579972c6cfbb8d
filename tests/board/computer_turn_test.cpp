// The person's turn against the computer: nothing to select in its pause, undo while it or a hint
// thinks, the marks of its reply.
#include "BoardFixture.h"
#include "ai/ChessAIMng.h"
#include "board/GamePageMng.h"
#include "board/PieceUI.h"
#include "platform/access/Access.h"
#include "platform/access/AccessBoard.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

using namespace platform;

namespace {

bool thinking() {
    return ChessAIMng::Instance().thinking.load(std::memory_order_acquire);
}

}  // namespace

class ComputerTurn : public BoardTest {
protected:
    // Frames until the search has ended and the history has that many moves.
    void SettleAt(size_t moves) {
        FramesWhile([&] { return thinking() || ChessMng::Instance().History.size() != moves; });
        ASSERT_FALSE(thinking());
        ASSERT_EQ(ChessMng::Instance().History.size(), moves);
    }
};

TEST_F(ComputerTurn, NothingIsSelectableInThePauseBeforeTheComputerMoves) {
    board().StartNewGame(GameSetup::VsComputer(1, true));
    Tap("e2");
    Tap("e4");
    EXPECT_TRUE(clocks().ThinkingIndicator->activeSelf()) << "the pause is the computer's too";
    Tap("d2");
    EXPECT_TRUE(board().MoveDic.empty());
    EXPECT_FALSE(nodes().movingPoints[3 * 8 + 3]->activeSelf());  // no dot on d4
    SettleAt(2);
    EXPECT_FALSE(clocks().ThinkingIndicator->activeSelf());
    const Move reply = ChessMng::Instance().History.back().move;
    EXPECT_EQ(nodes().LastTo->position(), board().CellOf(reply.to).position());
    EXPECT_EQ(nodes().LastFrom->position(), board().CellOf(reply.from).position());
}

TEST_F(ComputerTurn, AnUndoWhileTheComputerThinksChangesTheClocksAsAnyUndo) {
    board().StartNewGame(GameSetup::VsComputer(5, true, 2, 2));  // 5 minutes, 5 seconds a move
    // A busy middle game, so that the search takes a while.
    ChessMng::Instance().GameStart(
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    board().GameInit();
    board().ChangePlayer();
    GameData& data = GameData::Instance();
    Play("a2", "a3");
    for (int i = 0; i < 120 && !thinking(); ++i) Frame();
    ASSERT_TRUE(thinking());
    const float person = data.Timer1;
    const float computer = data.Timer2;
    Undo();
    SettleAt(0);
    EXPECT_NEAR(data.Timer1, person, 0.05f) << "no increment for the person";
    EXPECT_LE(data.Timer2, computer - 5 + 1e-3f) << "the computer's increment is taken back";
    EXPECT_TRUE(ChessMng::Instance().Turn);
}

TEST_F(ComputerTurn, AnUndoDuringAHintGoesBackToThePersonsPreviousTurn) {
    board().StartNewGame(GameSetup::VsComputer(3, true));
    Play("e2", "e4");
    SettleAt(2);
    Run(0.5f);
    // Whether the hint is still searching or has just finished, the undo lands the same.
    GamePageMng::Instance()->ClickHint();
    Undo();
    SettleAt(0);
    Run(2.0f);
    EXPECT_TRUE(ChessMng::Instance().History.empty()) << "the computer does not play again";
    EXPECT_TRUE(ChessMng::Instance().Turn);
}

TEST_F(ComputerTurn, TheAccessibleBoardReadsThePositionTheSearchStartedFrom) {
    // The search plays its lines on the game's own position: the accessible layer must neither
    // read those moves nor tap through them while it thinks.
    board().StartNewGame(GameSetup::VsComputer(5, true));
    ChessMng::Instance().GameStart(
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    board().GameInit();
    board().ChangePlayer();
    Play("a2", "a3");
    platform::AccessBoard& access = *platform::Access::instance().board();
    std::vector<platform::AccessBoard::Square> before, during;
    access.squares(before);
    int readsWhileThinking = 0;
    FramesWhile([&] {
        if (!thinking()) return ChessMng::Instance().History.size() < 2;
        access.squares(during);
        const std::string activated = access.activate("b6");
        const std::string played = access.play("Nxd5");
        // A search that ended meanwhile left these to the game's own answers.
        if (!thinking()) return true;
        EXPECT_EQ(during.size(), before.size());
        for (size_t i = 0; i < during.size() && i < before.size(); ++i)
            EXPECT_EQ(during[i].piece, before[i].piece) << during[i].code;
        EXPECT_EQ(activated, "You cannot move now");
        EXPECT_EQ(played, "You cannot move now");
        ++readsWhileThinking;
        return true;
    });
    EXPECT_GT(readsWhileThinking, 0) << "the search was seen thinking";
    EXPECT_EQ(ChessMng::Instance().History.size(), 2u) << "the computer played its move";
}
