// The engine's review on its worker: a hanging queen found, the screen that closes stops it,
// and a kept review opens complete.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ai/GameReview.h"
#include "engine/UciPipe.h"
#include "history/PgnRecord.h"
#include "rules/Helper.h"

namespace {

// Parses the text and replays it into one entry per position and one per move. A line of n moves
// has n + 1 positions, so "1. e4 d5 2. Qg4 a6 *" gives moves 0 to 3 and positions 0 to 4, where
// position i is the board before move i.
PgnRecord::Line LineOf(const std::string& movetext) {
    const std::optional<PgnRecord> game = PgnRecord::Parse(movetext);
    EXPECT_TRUE(game);
    const std::optional<PgnRecord::Line> line = game->Replay();
    EXPECT_TRUE(line);
    return *line;
}

// Waits for the worker, bounded by the wall clock only as a safety net.
bool Finish(const GameReview& review) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (review.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The result is whether the review is whole, not how the loop ended, so an ASSERT_TRUE on it
    // guards the reads of scores that follow.
    return review.Complete();
}

// Each case runs with both reviewers: Stockfish, and the own search that stands in for it.
class GameReviewTest : public ::testing::TestWithParam<Reviewer> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so without the program only the
        // Stockfish half is left out and the OwnSearch half still runs.
        if (GetParam() == Reviewer::Stockfish && engine::UciPipe::FindStockfish().empty())
            GTEST_SKIP() << "no stockfish installed";
    }
};

}  // namespace

TEST_P(GameReviewTest, AQueenLeftHangingIsABlunderAndTheArrowIsTheCapture) {
    // 2. Qg4 leaves the queen to the bishop on c8; 2...a6 does not take it.
    const PgnRecord::Line line = LineOf("1. e4 d5 2. Qg4 a6 *");
    GameReview review(line.fens, line.moves, GetParam());
    review.Start();
    ASSERT_TRUE(Finish(review));
    // Classes are indexed by move: 0 is e4, 1 is d5, 2 is Qg4 and 3 is a6. The sound first move is
    // checked too, so a review that calls every move a blunder fails.
    EXPECT_NE(review.ClassOf(0), MoveClass::Blunder);
    EXPECT_EQ(review.ClassOf(2), MoveClass::Blunder) << "Qg4";
    EXPECT_EQ(review.ClassOf(3), MoveClass::Blunder) << "a6";
    // Position 3 is the board after Qg4 with Black to move, so its best move is the one a6 should
    // have been.
    const Move& better = review.Scores()[3].best;
    EXPECT_EQ(Helper::GetAlge(better.from) + Helper::GetAlge(better.to), "c8g4");
    // Scores are from White's side whoever is to move, so Black's advantage is negative here.
    EXPECT_LT(review.Scores()[3].white, -50) << "Black to move is a queen up in all but name";

    // Kept and read back, it is complete at once, with the same classes.
    GameReview again(line.fens, line.moves, GetParam());
    ASSERT_TRUE(again.LoadCache(review.CacheText()));
    EXPECT_TRUE(again.Complete());
    EXPECT_EQ(again.ClassOf(3), MoveClass::Blunder);
    EXPECT_EQ(again.Scores()[3].best, better);
    // This review holds a different game, so the fingerprint and count in the kept text do not fit
    // it.
    GameReview other(LineOf("1. e4 *").fens, {}, GetParam());
    EXPECT_FALSE(other.LoadCache(review.CacheText())) << "another game's review";
}

TEST_P(GameReviewTest, MateScoresReachTheEnd) {
    const PgnRecord::Line line = LineOf("1. f3 e5 2. g4 Qh4# 0-1");
    GameReview review(line.fens, line.moves, GetParam());
    review.Start();
    ASSERT_TRUE(Finish(review));
    // The last position is the mated board itself, where no move is left to search; it must still
    // carry the full mate score, with the sign against White.
    EXPECT_EQ(review.Scores().back().white, -GameReview::MateScore);
    EXPECT_TRUE(review.Scores().back().mate);
    EXPECT_EQ(review.Scores()[3].white, -GameReview::MateScore) << "Black mates in one";
    EXPECT_EQ(review.ClassOf(2), MoveClass::Blunder) << "g4 allows the mate";
    if (GetParam() == Reviewer::Stockfish) {
        // The distance is signed like the score: -1 is Black mating in one, and 0 is the mate
        // already on the board. It is checked for Stockfish only.
        EXPECT_EQ(review.Scores()[3].mateIn, -1);
        EXPECT_EQ(review.Scores().back().mateIn, 0);
    }
}

TEST_P(GameReviewTest, StoppingMidwayEndsTheWorkerAndKeepsWhatWasScored) {
    std::string movetext;
    // Each round is four plies that bring the knights home, so the 20 rounds make 80 legal plies
    // and the worker still has positions left when the first score appears.
    for (int i = 0; i < 20; ++i) movetext += i % 2 == 0 ? "Nf3 Nf6 Ng1 Ng8 " : "Nc3 Nc6 Nb1 Nb8 ";
    const PgnRecord::Line line = LineOf(movetext + "*");
    GameReview review(line.fens, line.moves, GetParam());
    review.Start();
    while (review.Done() == 0) std::this_thread::yield();
    review.Stop();
    EXPECT_FALSE(review.Running());
    // Read only after Stop() has returned, so the number is final and can be compared with later
    // ones.
    const int done = review.Done();
    EXPECT_LT(done, review.Count());
    // The pause gives a worker that outlived the stop time to score another position and be
    // noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(review.Done(), done) << "nothing runs after the stop";
    // The same object is started again, and its count has to grow from the old value. The loop
    // also ends if the worker does, so a failed restart reaches the check below instead of
    // hanging.
    review.Start();
    while (review.Running() && review.Done() == done) std::this_thread::yield();
    EXPECT_GT(review.Done(), done) << "a new start carries on";
}

INSTANTIATE_TEST_SUITE_P(EachReviewer, GameReviewTest,
                         ::testing::Values(Reviewer::Stockfish, Reviewer::OwnSearch),
                         [](const auto& info) {
                             // The names replace the default indexes in the test names, and they
                             // may hold only letters, digits and underscores.
                             return info.param == Reviewer::Stockfish ? "Stockfish" : "OwnSearch";
                         });

// A review kept by the own search, or by Stockfish at another effort, is redone once Stockfish is
// there; without it, any of them is shown.
TEST(GameReviewCacheTest, OnlyTodaysEffortIsKeptWhereStockfishIsAtHand) {
    const PgnRecord::Line line = LineOf("1. e4 d5 2. Qg4 a6 *");
    GameReview own(line.fens, line.moves, Reviewer::OwnSearch);
    own.Start();
    ASSERT_TRUE(Finish(own));
    const std::string kept = own.CacheText();
    // rfind with position 0 matches only at the start, so this is a prefix test. The header holds
    // the kind of review, the 5 positions and the game's fingerprint.
    EXPECT_EQ(kept.rfind("review 4 5 " + own.Fingerprint() + "\n", 0), 0u) << kept;
    // This object only loads text and is never started.
    GameReview byStockfish(line.fens, line.moves, Reviewer::Stockfish);
    EXPECT_FALSE(byStockfish.LoadCache(kept));
    GameReview byOwn(line.fens, line.moves, Reviewer::OwnSearch);
    EXPECT_TRUE(byOwn.LoadCache(kept));

    const PgnRecord::Line shortLine = LineOf("1. e4 *");
    const std::string fingerprint = GameReview(shortLine.fens, shortLine.moves).Fingerprint();
    const std::string today = "stockfish-depth" + std::to_string(GameReview::StockfishDepth);
    // One line for each of the two positions, before and after e4. The second field is the best
    // move and the fourth the centipawns, which is why Scores()[1] gives -21 below.
    const std::string lines = "3 e2e4 0 30 0\n-2 e7e5 0 -21 0\n";
    struct Case {
        std::string kind;
        bool keptWithStockfish;
    };
    for (const Case& c : {Case{today, true}, Case{"stockfish-150000", false}}) {
        SCOPED_TRACE(c.kind);
        const std::string text = "review " + c.kind + " 2 " + fingerprint + "\n" + lines;
        GameReview present(shortLine.fens, shortLine.moves, Reviewer::Stockfish);
        EXPECT_EQ(present.LoadCache(text), c.keptWithStockfish);
        GameReview missing(shortLine.fens, shortLine.moves, Reviewer::OwnSearch);
        ASSERT_TRUE(missing.LoadCache(text)) << "shown where Stockfish is missing now";
        // The loaded text decides who the reviewer was, although the object was made for the own
        // search.
        EXPECT_EQ(missing.ReviewedBy(), Reviewer::Stockfish);
        EXPECT_EQ(missing.Scores()[1].centipawns, -21);
    }
    GameReview missing(shortLine.fens, shortLine.moves, Reviewer::OwnSearch);
    // The header is the one accepted above, so only the short lines can make the load fail.
    EXPECT_FALSE(
        missing.LoadCache("review " + today + " 2 " + fingerprint + "\n3 e2e4 0\n-2 e7e5 0\n"))
        << "a line without its centipawns";
}

// However many Stockfish processes share the positions, the review is the same, to the byte.
TEST(GameReviewEnginesTest, TheEngineCountChangesNothingButTheTime) {
    if (engine::UciPipe::FindStockfish().empty()) GTEST_SKIP() << "no stockfish installed";
    const PgnRecord::Line line = LineOf("1. e4 d5 2. Qg4 a6 *");
    std::string first;
    // One engine takes all 5 positions alone, while three have to share them and may finish out of
    // order.
    for (int engines : {1, 3}) {
        SCOPED_TRACE(engines);
        GameReview review(line.fens, line.moves, Reviewer::Stockfish);
        review.SetEngines(engines);
        review.Start();
        ASSERT_TRUE(Finish(review));
        // Rules out a fallback to the own search, whose text could match across both runs without
        // showing anything about Stockfish.
        EXPECT_EQ(review.ReviewedBy(), Reviewer::Stockfish);
        // The first run sets the reference and so matches itself; the comparison counts from the
        // second run on.
        if (first.empty()) first = review.CacheText();
        EXPECT_EQ(review.CacheText(), first);
    }
}
