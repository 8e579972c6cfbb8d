// Dismissing sheets and windows, the promotion's cancel, resigning, a new game and the result.
#include "BoardFixture.h"
#include "board/AskPanel.h"
#include "board/GamePageMng.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"
#include "screens/HistoryWindow.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

// The helpers reach panels by node path under Canvas/Panels and dereference what find returns, so
// a path must exist in the page or the test ends in a null pointer rather than a failed check.
class GameControl : public BoardTest {
protected:
    Node& Panel(const std::string& name) { return *app().find("Canvas/Panels/" + name); }
    // The key is only queued, and the frame after it lets the page act on it. Sheets and windows
    // take longer to go, so tests on those run about a second before they look at activeSelf.
    void Back() {
        app().input().pushKey(Key::Back);
        Frame();
    }
    // The tap goes to a point, not to the node, so the target must have stopped moving. A sheet
    // still on its way would be missed.
    void Press(const std::string& path) { Tap(app().find(path)->position()); }
    AskPanel& ask() { return *PanelUIMng::Instance()->Find<AskPanel>(); }
};

TEST_F(GameControl, BackKeyClosesTheTopSheetOrWindowAndOnABareBoardOpensTheMenu) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // The cases share one board and each must leave it bare, since the Back after the loop relies
    // on no panel being open.
    const Case cases[] = {
        {"MorePanel", [] { GamePageMng::Instance()->ClickGameMenu(); }},
        {"HistoryWindow", [] { PanelUIMng::Instance()->Find<HistoryWindow>()->Open(); }},
        {"RulesWindow",
         [this] {
             GamePageMng::Instance()->ClickGameMenu();
             // The sheet has to finish sliding before the button in it is tapped by position.
             Run(0.6f);
             Press("Canvas/Panels/MorePanel/Sheet/RulesBtn");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Run(1.0f);
        ASSERT_TRUE(Panel(c.name).activeSelf());
        Back();
        Run(1.0f);
        EXPECT_FALSE(Panel(c.name).activeSelf());
        // This also catches a press that is used twice: a Back that closed the window and then
        // counted for the bare board would have opened this sheet.
        EXPECT_FALSE(Panel("MorePanel").activeSelf()) << "one press closes one thing";
    }
    // Every case has closed what it opened, so this press meets the bare board and opens the menu
    // instead of closing something.
    Back();
    Run(1.0f);
    EXPECT_TRUE(Panel("MorePanel").activeSelf()) << "the game menu's stand-in";
}

TEST_F(GameControl, ATapBesideTheWindowClosesItAndATapOnItDoesNot) {
    PanelUIMng::Instance()->Find<HistoryWindow>()->Open();
    Run(1.0f);
    Tap(app().find("Canvas/Panels/HistoryWindow/Popup")->position());
    Run(1.0f);
    EXPECT_TRUE(Panel("HistoryWindow").activeSelf());
    // The point lies near the corner of the screen, outside the popup, while the first tap lands
    // on the popup's own position.
    Tap(Vec2{5, 5});
    Run(1.0f);
    EXPECT_FALSE(Panel("HistoryWindow").activeSelf());
}

TEST_F(GameControl, PromotionCancelPutsThePawnBackAndKeepsTurnAndClocks) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 2));
    // A lone pawn on a7 with a8 empty: one straight move promotes. The position is put in after
    // StartNewGame, which begins a game of its own, and GameInit and ChangePlayer then bring the
    // board in step with it.
    ChessMng::Instance().GameStart("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    board().GameInit();
    board().ChangePlayer();
    GameData& data = GameData::Instance();
    data.CheckPromotion = true;
    Drag("a7", "a8");
    ASSERT_TRUE(Panel("PromotionPanel").activeSelf());
    // Read while the panel is still open. The later comparison is for an equal value, so half a
    // second of running clock or an added increment would both show.
    const float black = data.Timer2;
    const Node& queen = *app().find("Canvas/Panels/PromotionPanel/Content/PromoteQ");
    // Only the queen's place is compared with the other three; their order among themselves is
    // left open.
    for (char other : {'N', 'B', 'R'})
        EXPECT_LT(queen.position().x,
                  app()
                      .find(std::string("Canvas/Panels/PromotionPanel/Content/Promote") + other)
                      ->position()
                      .x)
            << "the queen comes first";
    Press("Canvas/Panels/PromotionPanel/Content/PromotionCancel");
    Run(0.5f);
    EXPECT_FALSE(Panel("PromotionPanel").activeSelf());
    ASSERT_NE(View("a7"), nullptr);
    // Compared by address: the view must hang under the a7 node again, not just be drawn over it.
    EXPECT_EQ(View("a7")->node().parent(), &Cell("a7")) << "back in its own cell";
    EXPECT_EQ(View("a7")->pieceType, 'p');
    EXPECT_TRUE(ChessMng::Instance().History.empty());
    EXPECT_TRUE(ChessMng::Instance().Turn);
    EXPECT_FLOAT_EQ(data.Timer2, black) << "no increment, Black's clock still";
    Play("a7", "a8");  // and it can still be played
    EXPECT_TRUE(Panel("PromotionPanel").activeSelf());
}

TEST_F(GameControl, ResigningAgainstTheComputerCountsALossAtTheLevel) {
    board().StartNewGame(GameSetup::VsComputer(2, true));  // the person moves first: no search runs
    PlayerData& player = PlayerData::Instance();
    // Level 2 is kept at index 1. The total is read after the game has started and must be the
    // same at the end, so resigning may not count the game a second time. With no win and no draw
    // at that level, what remains is a loss.
    const int total = player.P1LvTotalGame[1];
    GamePageMng::Instance()->ClickResign();
    ASSERT_TRUE(Panel("AskPanel").activeSelf());
    // The refusal comes first, to show that asking alone does not end the game.
    ask().ClickNo();
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    GamePageMng::Instance()->ClickResign();
    ask().ClickYes();
    Run(1.5f);
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    EXPECT_TRUE(winPanel().node().activeSelf());
    EXPECT_EQ(Title(), "You resigned");
    EXPECT_EQ(Info(), "Computer Wins !");
    EXPECT_EQ(player.P1LvTotalGame[1], total);
    EXPECT_EQ(player.P1LvGameWon[1] + player.P1LvGameDrawn[1], 0) << "a loss, no win or draw";
    winPanel().Close();
    Run(1.0f);
    // The result panel is closed first, so this undo reaches a bare board and still must not bring
    // the resigned game back to Playing.
    Undo();
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd) << "a resigned game stays lost";
}

TEST_F(GameControl, AGameAgainstTheComputerLostWithoutAMateEndsTheWinningStreak) {
    struct Case {
        const char* name;
        int timer;  // the clock setting
        std::function<void()> lose;
    };
    // Each way of losing runs against a freshly started game at level 2, and the streak must be
    // gone a tenth of a second later.
    const Case cases[] = {
        {"given up", 1,
         [this] {
             GamePageMng::Instance()->ClickResign();
             ask().ClickYes();
         }},
        {"the person's time ran out", 2, [] { GameData::Instance().Timer1 = 0.01f; }},
        {"left for another game", 1,
         [this] {
             Tap("e2");
             Tap("e4");  // the computer waits before it thinks: the new game comes first
             // Starting the new game is itself what books the loss of the one left behind, as a
             // move had been played in it.
             board().StartNewGame(GameSetup::VsComputer(2, true));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board().StartNewGame(GameSetup::VsComputer(2, true, c.timer));  // the person moves first
        // Set after StartNewGame, because starting a game over an unfinished one can itself clear
        // the streak, as the last case shows.
        PlayerData::Instance().P1LvWinStreak[1] = 3;
        c.lose();
        Run(0.1f);
        EXPECT_EQ(PlayerData::Instance().P1LvWinStreak[1], 0);
    }
    // A game the person has not moved in yet is taken back, not lost.
    PlayerData::Instance().P1LvWinStreak[1] = 3;
    // The game left here is the one the last case began inside lose(), with no move played, so the
    // streak of 3 has to survive.
    board().StartNewGame(GameSetup::VsComputer(2, true));
    EXPECT_EQ(PlayerData::Instance().P1LvWinStreak[1], 3);
}

TEST_F(GameControl, ResigningInATwoPlayerGameNamesTheWinner) {
    Play("e2", "e4");
    GamePageMng::Instance()->ClickResign();  // Black, to move, gives up
    ask().ClickYes();
    Run(1.5f);
    EXPECT_EQ(Title(), "Black resigned");
    EXPECT_EQ(Info(), "Player 1 Wins !");
}

TEST_F(GameControl, NewGameAsksFirstOnlyWhenAGameIsUnderWay) {
    GamePageMng& page = *GamePageMng::Instance();
    page.ClickNewGame();
    EXPECT_FALSE(Panel("AskPanel").activeSelf()) << "nothing to lose yet";
    Play("e2", "e4");
    page.ClickNewGame();
    ASSERT_TRUE(Panel("AskPanel").activeSelf());
    // Asking must not touch the game: the one move stays in the history until Yes is clicked. Back
    // on the next line works as a No.
    EXPECT_EQ(ChessMng::Instance().History.size(), 1u);
    Back();
    EXPECT_FALSE(Panel("AskPanel").activeSelf());
    EXPECT_EQ(ChessMng::Instance().History.size(), 1u);
    page.ClickNewGame();
    ask().ClickYes();
    EXPECT_TRUE(ChessMng::Instance().History.empty());
}

TEST_F(GameControl, TheResultPanelClosesToShowTheFinalPositionAndReopens) {
    // The mate leaves seven half-moves in the history, which is why the single undo further down
    // must leave six.
    PlayScholarsMate();
    Run(1.5f);
    ASSERT_TRUE(winPanel().node().activeSelf());
    Press("Canvas/Panels/WinPanel/GameOverWindow/Obj/CloseBtn");
    Run(1.0f);
    EXPECT_FALSE(winPanel().node().activeSelf());
    EXPECT_EQ(GameData::Instance().GameState, GameState::GameEnd) << "the board stays as it ended";
    GamePageMng::Instance()->ClickResult();
    Run(1.0f);
    EXPECT_TRUE(winPanel().node().activeSelf());
    EXPECT_EQ(Title(), "Checkmate !");
    Back();
    Run(1.0f);
    EXPECT_FALSE(winPanel().node().activeSelf());
    GamePageMng::Instance()->ClickResult();
    Run(1.0f);
    GamePageMng::Instance()->ClickUndo();  // as from the game menu, with the panel up
    Run(1.0f);
    EXPECT_FALSE(winPanel().node().activeSelf()) << "the panel goes with the result";
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    EXPECT_EQ(ChessMng::Instance().History.size(), 6u);
    // The undo took the result away, so the same call that reopened the panel above must now do
    // nothing.
    GamePageMng::Instance()->ClickResult();
    Run(1.0f);
    EXPECT_FALSE(winPanel().node().activeSelf()) << "no result while the game runs again";
}
