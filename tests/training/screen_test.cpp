// Training on the home screen: opened from the puzzle page and from the day's card, solved by
// taps on the board's cells whatever puzzle the shipped library gives.
#include <gtest/gtest.h>

#include "../screens/HomeFixture.h"
#include "TrainingFixture.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "training/DailyCard.h"
#include "training/TrainingScreen.h"
#include "training/TrainingStore.h"
#include "ui/PanelUIMng.h"

namespace {

using namespace platform;

class TrainingScreenTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        TrainingStore::useMemoryOnly();
        TrainingCoach::Reset();
    }
    void TearDown() override {
        HomeTest::TearDown();
        TrainingCoach::Reset();
    }

    TrainingScreen& Screen() { return *TrainingScreen::Instance(); }

    void TapCell(const std::string& square) {
        Node* cell = Screen().Board().Root().find(square);
        ASSERT_NE(cell, nullptr) << square;
        const Vec2 at = cell->position();
        app().input().pushPointer(Input::PointerPhase::Down, at);
        app().step(1.0f / 60);
        app().input().pushPointer(Input::PointerPhase::Up, at);
        app().step(1.0f / 60);
    }

    // Waits out the opponent's move or reply.
    void Settle() {
        for (int i = 0; i < 300 && Screen().Busy(); ++i) Run(0.05f);
        ASSERT_FALSE(Screen().Busy());
    }

    // Plays the solution's moves by taps: the piece, then its target.
    void SolveByTaps() {
        const std::vector<std::string>& moves = Screen().Session()->Puzzle()->moves;
        for (size_t i = 1; i < moves.size(); i += 2) {
            Settle();
            TapCell(moves[i].substr(0, 2));
            TapCell(moves[i].substr(2, 2));
            if (moves[i].size() == 5) Tap(std::string("Promote") + char(moves[i][4] - 'a' + 'A'));
        }
        Settle();
    }
};

TEST_F(TrainingScreenTest, ARatedPuzzleOpensFromThePuzzlePageAndIsSolvedByTaps) {
    Launch();
    Tap("FooterPuzzle");
    Run(1);
    Tap("TrainingBtn");
    ASSERT_TRUE(Screen().IsOpen());
    EXPECT_TRUE(Screen().Busy());  // the opponent's move comes first
    Settle();
    EXPECT_NE(Screen().Status().find("to move"), std::string::npos) << Screen().Status();
    const std::string first = Screen().Session()->Puzzle()->id;
    // Left undecided and opened again: the same puzzle, not a free skip.
    Tap("TrainingBackBtn");
    Tap("TrainingBtn");
    EXPECT_EQ(Screen().Session()->Puzzle()->id, first);
    SolveByTaps();
    EXPECT_NE(Screen().Status().find("Solved!"), std::string::npos) << Screen().Status();
    const TrainingCoach& coach = TrainingCoach::Instance();
    EXPECT_GT(coach.Rating(), 1500);
    EXPECT_TRUE(coach.Progress().results.at(first));
    EXPECT_EQ(Screen().Graph().Heights().size(), 1u);
    EXPECT_EQ(Find("RatingPanel").find("Change")->getComponent<Text>()->text().front(), '+');
    EXPECT_NE(Find("RatingPanel").find("Value")->getComponent<Text>()->text().find('?'),
              std::string::npos);  // one puzzle: still provisional
    Tap("NextBtn");
    Settle();
    EXPECT_NE(Screen().Session()->Puzzle()->id, first);
    // The back key leaves for the home screen.
    app().input().pushKey(Key::Back);
    app().step(1.0f / 60);
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_FALSE(log.contains(LogLevel::Warning, "Localization"));
}

TEST_F(TrainingScreenTest, AWrongMoveEndsTheStreak) {
    Launch();
    Tap("FooterPuzzle");
    Run(1);
    Tap("TrainingBtn");
    Settle();
    Tap("StreakBtn");
    Settle();
    EXPECT_FALSE(Shown("HintBtn"));
    SolveByTaps();
    EXPECT_EQ(Screen().Session()->StreakLength(), 1);
    Tap("NextBtn");
    Settle();
    // A wrong move: any legal one that is not the solution's and does not mate.
    TrainingAttempt& attempt = Screen().Session()->Attempt();
    const std::string right = Screen().Session()->Puzzle()->moves[1];
    Move wrong = Move::Empty;
    for (int square = 0; square < 128 && wrong == Move::Empty; ++square)
        for (const Move& move : attempt.MovesFrom(square)) {
            TrainingAttempt probe;
            probe.Begin(*Screen().Session()->Puzzle());
            if (probe.Try(move) == TrainingAttempt::Verdict::Wrong) wrong = move;
        }
    ASSERT_NE(wrong, Move::Empty);
    Screen().PlayMove(wrong);
    EXPECT_TRUE(Screen().Session()->StreakOver());
    EXPECT_NE(Screen().Status().find("Streak over: 1"), std::string::npos) << Screen().Status();
    EXPECT_EQ(TrainingCoach::Instance().Progress().bestStreak, 1);
    EXPECT_EQ(TrainingCoach::Instance().Rating(), 1500);
    EXPECT_TRUE(Screen().Busy());  // the wrong move stands a moment
    Settle();
    Tap("NextBtn");  // "New streak"
    Settle();
    EXPECT_EQ(Screen().Session()->StreakLength(), 0);
    EXPECT_FALSE(Screen().Session()->StreakOver());
}

TEST_F(TrainingScreenTest, TheDaysCardOpensItsPuzzleAndShowsItSolvedAfterARestart) {
    Launch();
    ASSERT_TRUE(Shown("DailyCard"));
    EXPECT_FALSE(DailyCard::Instance()->ShowsSolved());
    Tap("DailyCard");
    ASSERT_TRUE(Screen().IsOpen());
    EXPECT_EQ(Screen().Session()->CurrentMode(), TrainingSession::Mode::Daily);
    SolveByTaps();
    Tap("TrainingBackBtn");
    EXPECT_TRUE(DailyCard::Instance()->ShowsSolved());
    TrainingCoach::Reset();  // read again from the store, as at the next start
    Launch();
    EXPECT_TRUE(DailyCard::Instance()->ShowsSolved());
}

// A promotion asks what the pawn becomes; the choice is part of the move.
TEST_F(TrainingScreenTest, APromotionAsksForThePieceAndTheWrongOneIsAWrongMove) {
    const TrainingLibrary library = TrainingLibrary::Parse(
        "q1\t8/4P3/8/8/8/k7/8/7K b - - 0 1\ta3a2 e7e8q\t1500\tpromotion short\n");
    TrainingCoach::Use(library, TrainingStore::instance());
    Launch();
    Tap("FooterPuzzle");
    Run(1);
    Tap("TrainingBtn");
    Settle();
    ASSERT_EQ(Screen().Session()->Puzzle()->id, "q1");
    TapCell("e7");
    TapCell("e8");
    ASSERT_TRUE(Shown("Promotion"));
    EXPECT_EQ(Screen().Session()->Attempt().Ply(), 1u);  // nothing played yet
    Tap("PromoteR");
    EXPECT_FALSE(Shown("Promotion"));
    EXPECT_NE(Screen().Status().find("Not the move"), std::string::npos) << Screen().Status();
    Settle();
    Tap("RetryBtn");
    TapCell("e7");
    TapCell("e8");
    TapCell("a1");  // beside the window: the move is taken back
    EXPECT_FALSE(Shown("Promotion"));
    TapCell("e7");
    TapCell("e8");
    Tap("PromoteQ");
    EXPECT_TRUE(Screen().Session()->Attempt().Finished());
    EXPECT_LT(TrainingCoach::Instance().Rating(), 1500);  // the first try failed
}

// The theme window: every theme with enough puzzles, its count and the player's results; a
// choice holds for the next puzzles and for the next start.
TEST_F(TrainingScreenTest, TheThemeWindowCountsAndItsChoiceHolds) {
    // Forks and pins in turn, 30 of each; five forks are back-rank mates too, too few to offer.
    const TrainingLibrary library = RatedLibrary(60, 1400, 20, "fork");
    std::string text;
    for (const TrainingPuzzle& p : library.Puzzles()) {
        std::string moves;
        for (const std::string& m : p.moves) moves += (moves.empty() ? "" : " ") + m;
        const bool fork = p.Has(TrainingTheme::Fork);
        const bool backRank = fork && &p - library.Puzzles().data() < 10;
        text += p.id + "\t" + p.fen + "\t" + moves + "\t" + std::to_string(p.rating) + "\t" +
                (fork ? "fork" : "pin") + (backRank ? " backRankMate" : "") + "\n";
    }
    const TrainingLibrary themed = TrainingLibrary::Parse(text);
    ASSERT_EQ(themed.ThemeCounts()[static_cast<int>(TrainingTheme::BackRankMate)], 5);
    TrainingCoach::Use(themed, TrainingStore::instance());
    Launch();
    Tap("FooterPuzzle");
    Run(1);
    Tap("TrainingBtn");
    SolveByTaps();
    const bool solvedFork = Screen().Session()->Puzzle()->Has(TrainingTheme::Fork);
    Tap("ThemesBtn");
    ASSERT_TRUE(Screen().Themes().IsOpen());
    ASSERT_EQ(Screen().Themes().Rows(), 3);  // all, fork, pin: not the back-rank mates
    EXPECT_EQ(Screen().Themes().RowText(0), "All themes | 60 puzzles\n1 of 1 solved");
    EXPECT_EQ(Screen().Themes().RowText(1),
              std::string("Fork | 30 puzzles\n") + (solvedFork ? "1 of 1" : "0 of 0") + " solved");
    // One of the window family: the back key closes it, the manager opens it by class.
    app().input().pushKey(Key::Back);
    app().step(1.0f / 60);
    EXPECT_FALSE(Screen().Themes().IsOpen());
    EXPECT_TRUE(Screen().IsOpen());
    PanelUIMng::Instance()->Open<ThemePicker>();
    ASSERT_TRUE(Screen().Themes().IsOpen());
    Tap("Theme_pin");
    EXPECT_FALSE(Screen().Themes().IsOpen());
    Settle();
    EXPECT_TRUE(Screen().Session()->Puzzle()->Has(TrainingTheme::Pin));
    EXPECT_EQ(TrainingStore::instance().Load().theme, "pin");
    EXPECT_EQ(Find("ThemesBtn").find("Caption")->getComponent<Text>()->text(), "Pin");
}

}  // namespace
