// What the board shows about the game: last move, check, coordinates, whose turn, the clocks.
#include "BoardFixture.h"
#include "board/PieceUI.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "ui/UiKit.h"

using namespace platform;

class BoardMarks : public BoardTest {
protected:
    // An untimed game from a position. After these calls the board already shows what the position
    // implies, so a test can read the marks or the material balance before any move is made.
    void StartAt(const char* fen) {
        board().StartNewGame(GameSetup::TwoPlayers());
        ChessMng::Instance().GameStart(fen);
        board().GameInit();
        board().ChangePlayer();
    }
    // The mark covers exactly the square's cell.
    void ExpectOn(Node* mark, const std::string& square) {
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps the lines
        // below from using a null mark, and the caller goes on with its next check.
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->activeInHierarchy()) << mark->name();
        EXPECT_NEAR((mark->position() - At(square)).x, 0, 0.01f) << mark->name() << " " << square;
        EXPECT_NEAR((mark->position() - At(square)).y, 0, 0.01f) << mark->name() << " " << square;
        EXPECT_EQ(mark->size(), Cell(square).size());
    }
};

TEST_F(BoardMarks, LastMoveMarksTheFromAndToCellsOfEveryKindOfMove) {
    struct Case {
        const char* name;
        const char* fen;  // nullptr: the starting position
        std::vector<std::pair<const char*, const char*>> moves;
        bool undoLast, resume;
        const char *from, *to;  // nullptr: no last move
    };
    const char* ep = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
    // The marks follow the piece that was moved, not what else changed on the board: castling
    // marks the king's e1 and g1 and not the rook's cells, and en passant marks d6 and not d5,
    // where the taken pawn stood.
    const Case cases[] = {
        {"quiet", nullptr, {{"g1", "f3"}}, false, false, "g1", "f3"},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", {{"e4", "d5"}}, false, false, "e4", "d5"},
        {"en passant", ep, {{"e5", "d6"}}, false, false, "e5", "d6"},
        {"castling", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", {{"e1", "g1"}}, false, false, "e1", "g1"},
        {"promotion", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {{"a7", "a8"}}, false, false, "a7", "a8"},
        {"undo", nullptr, {{"e2", "e4"}, {"e7", "e5"}}, true, false, "e2", "e4"},
        {"undo to the start", nullptr, {{"e2", "e4"}}, true, false, nullptr, nullptr},
        {"resume", nullptr, {{"d2", "d4"}, {"g8", "f6"}}, false, true, "g8", "f6"},
    };
    // With the question switched off, a7-a8 is complete after the two taps. Otherwise the
    // promotion case would stop at the open panel.
    GameData::Instance().CheckPromotion = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fen)
            StartAt(c.fen);
        else
            board().StartNewGame(GameSetup::TwoPlayers());
        // The cases share one board, so this also proves that a new game clears the marks left by
        // the case before.
        EXPECT_FALSE(nodes().LastFrom->activeSelf());
        for (auto [from, to] : c.moves) Play(from, to);
        if (c.undoLast) Undo();
        if (c.resume) {  // as a stored game is laid out again
            // Both calls run with the history kept, so the marks have to come back from the last
            // move played, g8 to f6.
            board().GameInit();
            board().ChangePlayer();
        }
        if (!c.from) {
            EXPECT_FALSE(nodes().LastFrom->activeSelf());
            EXPECT_FALSE(nodes().LastTo->activeSelf());
            // There are no squares to compare in this case, and a null name must not reach
            // ExpectOn, which builds a std::string from it.
            continue;
        }
        ExpectOn(nodes().LastFrom, c.from);
        ExpectOn(nodes().LastTo, c.to);
    }
}

TEST_F(BoardMarks, CheckGlowsUnderTheKingUntilAnsweredAndStaysAtMate) {
    StartAt("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_FALSE(nodes().CheckGlow->activeSelf());
    EXPECT_FALSE(nodes().CheckRing->activeSelf());
    // The eighth rank is empty between a8 and the king, so the rook gives check from there.
    Play("a1", "a8");
    ExpectOn(nodes().CheckGlow, "e8");
    ExpectOn(nodes().CheckRing, "e8");
    // The ring is drawn after the king's column, so over the figure in every set.
    EXPECT_GT(nodes().CheckRing->siblingIndex(), nodes().BoardColumn[4]->siblingIndex());
    // Sibling indexes only tell the drawing order among children of one parent, so the comparison
    // above means something only if this holds. Column 4 is the e file, where the king stands.
    ASSERT_EQ(nodes().CheckRing->parent(), nodes().BoardColumn[4]->parent());
    Play("e8", "e7");
    EXPECT_FALSE(nodes().CheckGlow->activeSelf());
    EXPECT_FALSE(nodes().CheckRing->activeSelf());

    board().StartNewGame(GameSetup::TwoPlayers());
    // The quickest mate there is: the queen on h4 reaches the king on e1 along the diagonal that
    // f3 and g4 opened.
    for (auto [from, to] : {std::pair{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}})
        Play(from, to);
    Run(2.0f);
    ASSERT_EQ(GameData::Instance().GameState, GameState::GameEnd);
    ExpectOn(nodes().CheckGlow, "e1");
    ExpectOn(nodes().CheckRing, "e1");
}

TEST_F(BoardMarks, CoordinatesTurnWithTheBoardAndTheirSwitchIsKept) {
    ASSERT_TRUE(nodes().Coordinates->activeSelf()) << "on by default";
    // The texts are joined in the order of the label arrays. The labels keep their slots when the
    // board turns and only their letters and digits change, so a turned board reads backwards.
    auto labels = [this] {
        std::string files, ranks;
        for (Text* t : nodes().FileLabels) files += t->text();
        for (Text* t : nodes().RankLabels) ranks += t->text();
        return files + "/" + ranks;
    };
    EXPECT_EQ(labels(), "abcdefgh/12345678");
    board().BoardRotate(true);
    EXPECT_EQ(labels(), "hgfedcba/87654321");
    board().BoardRotate(false);

    board().SetCoordinates(false);
    EXPECT_FALSE(nodes().Coordinates->activeSelf());
    // The default passed here is true, so false can only come from a value that was really saved.
    EXPECT_FALSE(SavePackage::instance().load("Coordinates", true));
    board().Init();  // as at the next start
    EXPECT_FALSE(nodes().Coordinates->activeSelf());
}

TEST_F(BoardMarks, TheSideToMoveIsHighlightedAndALowClockShowsInRed) {
    board().StartNewGame(GameSetup::TwoPlayers(2, 1));
    auto colour = [this](int side) {
        return clocks().PlayerCards[side]->getComponent<RoundedRect>()->color;
    };
    EXPECT_EQ(colour(0), BoardUIMng::TurnCard);
    EXPECT_EQ(colour(1), BoardUIMng::IdleCard);
    EXPECT_FALSE(clocks().ThinkingIndicator->activeSelf()) << "no computer in the game";
    Play("e2", "e4");
    EXPECT_EQ(colour(0), BoardUIMng::IdleCard);
    EXPECT_EQ(colour(1), BoardUIMng::TurnCard);

    // One frame later 19.95 seconds are left, which is cut down to 19 and falls in the range of a
    // low clock. It is Black's clock that runs, as e2-e4 has passed the turn.
    GameData::Instance().Timer2 = 19.97f;
    Frame();
    EXPECT_EQ(clocks().TimerUI2->text(), "00 : 19");
    EXPECT_EQ(clocks().TimerUI2->color, BoardUIMng::LowClockColor);
    EXPECT_EQ(clocks().TimerUI1->color, UiKit::Muted) << "the clock that waits";
    Play("e7", "e5");
    // White has almost all of the 5 minutes left, so the running clock gets its normal colour and
    // not the red of a low one.
    EXPECT_EQ(clocks().TimerUI1->color, UiKit::Gold) << "the running clock";
}

TEST_F(BoardMarks, MaterialBalanceStandsBesideTheStripOfTheSideAhead) {
    StartAt("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(nodes().Advantage[0]->node().activeSelf());
    // Index 0 is White and 1 is Black. A queen against a pawn is 9 - 1 = 8 in Black's favour, and
    // once the pawn takes the queen White is ahead by that pawn alone.
    EXPECT_EQ(nodes().Advantage[1]->text(), "+8");
    Play("e4", "d5");
    EXPECT_EQ(nodes().Advantage[0]->text(), "+1");
    EXPECT_TRUE(nodes().Advantage[0]->node().activeSelf());
    EXPECT_FALSE(nodes().Advantage[1]->node().activeSelf());
}
