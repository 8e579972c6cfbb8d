// Finished games read back from the games folder: the fields the list shows, damaged files kept,
// and each position of a game as the moves make it.
#include <gtest/gtest.h>

#include <filesystem>

#include "../base/EnvVar.h"
#include "../base/TempFolder.h"
#include "Language/CurrentLanguage.h"
#include "Language/LanguageService.h"
#include "ai/GameReview.h"
#include "history/GameArchive.h"
#include "history/GamesText.h"
#include "history/PgnRecord.h"
#include "rules/ChessMng.h"

namespace {

// The player sits on the Black side here, so PlayerWhite must come out false, and the level is the
// word in brackets after the computer's name. The comment in braces stands between two moves to
// show that it is not taken for one.
const char* const ComputerGame = R"pgn([Event "Casual game"]
[Site "?"]
[Date "2026.12.24"]
[Round "-"]
[White "Computer (Hard)"]
[Black "Player"]
[Result "0-1"]

1. f3 e5 2. g4 {a comment} Qh4# 0-1
)pgn";

// A game that starts from its own FEN and has no Date tag, so a date shown for it has to come from
// somewhere else.
const char* const PuzzleGame = R"pgn([Event "Puzzle 7"]
[White "Player"]
[Black "Computer (Expert)"]
[Result "1-0"]
[SetUp "1"]
[FEN "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"]

1. Ra8# 1-0
)pgn";

}  // namespace

TEST(PgnRecordTest, ReadsTheFieldsTheListShows) {
    const std::optional<PgnRecord> game = PgnRecord::Parse(ComputerGame);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GameMode(), PgnRecord::Mode::Computer);
    EXPECT_FALSE(game->PlayerWhite());
    EXPECT_EQ(game->Level(), "Hard");
    EXPECT_EQ(game->Result(), "0-1");
    // Move numbers, the braced comment and the closing result are left out of the list, while the
    // mate sign stays on its move.
    EXPECT_EQ(game->san, (std::vector<std::string>{"f3", "e5", "g4", "Qh4#"}));
    // Full moves are counted, not plies: the four entries of san make 2.
    EXPECT_EQ(game->MoveCount(), 2);

    const std::optional<PgnRecord> puzzle = PgnRecord::Parse(PuzzleGame);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->GameMode(), PgnRecord::Mode::Puzzle);
    EXPECT_TRUE(puzzle->PlayerWhite());
    EXPECT_EQ(puzzle->StartFen(), "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
}

// The expected positions come from a board that is played move by move with from-to texts, while
// the record gets the same game in short notation. Replay must therefore work out by itself which
// piece each short move means.
TEST(PgnRecordTest, ReplayGivesEveryPositionTheMovesMake) {
    const char* moves[] = {"Pe2-e4", "Pd7-d5", "Pe4xd5", "Qd8xd5", "Nb1-c3", "Qd5-a5"};
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    // The start position goes in first, so fens[i] is the board before ply i and six moves give
    // seven positions.
    std::vector<std::string> fens{chess.GenerateFEN()};
    for (const char* move : moves) {
        // Each text is resolved on the position reached so far, and the result is dereferenced at
        // once, so the list must stay legal and in playing order.
        chess.ExecuteMove(*chess.MoveFromSan(move), false);
        fens.push_back(chess.GenerateFEN());
    }
    const std::optional<PgnRecord> game = PgnRecord::Parse("1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 *");
    ASSERT_TRUE(game);
    const std::optional<PgnRecord::Line> line = game->Replay();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->fens, fens);
    EXPECT_EQ(line->moves.size(), 6u);

    // Parse takes the text without judging its moves; Replay is what refuses it, since a king on
    // e1 cannot reach e3 in one move. An empty text already fails in Parse.
    EXPECT_FALSE(PgnRecord::Parse("1. e4 e5 2. Ke3 *")->Replay()) << "an illegal move";
    EXPECT_FALSE(PgnRecord::Parse(""));
}

TEST(GameArchiveTest, ListsNewestFirstAndKeepsWhatItCannotRead) {
    TempFolder folder;
    folder.write("game-20261224-101500.pgn", ComputerGame);
    folder.write("game-20261225-090000.pgn", PuzzleGame);
    // The name fits the pattern but the content is no game, so this file must be listed as
    // unreadable, and last because its name carries the oldest date.
    folder.write("game-20261223-120000.pgn", "\x01\x02 not a game");
    folder.write("notes.txt", "ignored");

    const std::vector<GameArchive::Entry> list = GameArchive::List(folder.path());
    ASSERT_EQ(list.size(), 3u);
    // The date is taken from the file name, as this game has no Date tag: 20261225-090000 reads as
    // 2026-12-25 09:00, without the seconds.
    EXPECT_EQ(list[0].date, "2026-12-25 09:00");
    EXPECT_EQ(list[0].mode, PgnRecord::Mode::Puzzle);
    EXPECT_EQ(list[1].date, "2026-12-24 10:15");
    EXPECT_EQ(list[1].level, "Hard");
    EXPECT_EQ(list[1].moves, 2);
    EXPECT_FALSE(list[1].playerWhite);
    EXPECT_FALSE(list[2].readable);
    EXPECT_TRUE(std::filesystem::exists(list[2].file)) << "a damaged file is kept";

    // A review lying beside the game has to go with it, or it would be left behind without its
    // game.
    folder.write("game-20261224-101500.pgn.review", "review");
    EXPECT_TRUE(GameArchive::Delete(list[1].file));
    EXPECT_FALSE(std::filesystem::exists(list[1].file));
    EXPECT_FALSE(std::filesystem::exists(GameArchive::ReviewFile(list[1].file)));
    EXPECT_EQ(GameArchive::List(folder.path()).size(), 2u);
}

// The losses sit on both sides of each limit: 4 and 5, 9 and 10, 24 and 25. Playing the best move
// overrides the loss, so 40 is Best where it would otherwise be a Blunder.
TEST(MoveClassTest, WhatAMoveLostGivesItsClass) {
    struct Case {
        int loss;
        bool playedBest;
        MoveClass expected;
    };
    const Case cases[] = {
        {0, false, MoveClass::Best},       {40, true, MoveClass::Best},
        {4, false, MoveClass::Good},       {5, false, MoveClass::Inaccuracy},
        {9, false, MoveClass::Inaccuracy}, {10, false, MoveClass::Mistake},
        {24, false, MoveClass::Mistake},   {25, false, MoveClass::Blunder},
        {200, false, MoveClass::Blunder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameReview::Classify(c.loss, c.playedBest), c.expected) << c.loss;

    // Scores are from White's side. From 10 to -80 White loses 10 - (-80) = 90; the same change is
    // a gain for Black, which counts as 0 and not as -90.
    PositionScore before, after;
    before.white = 10;
    after.white = -80;
    EXPECT_EQ(GameReview::Loss(before, after, true), 90);
    EXPECT_EQ(GameReview::Loss(before, after, false), 0) << "Black gained";
}

// The replay's title names the players as the file keeps them, in the player's language.
TEST(GamesTextTest, StoredPlayerNamesReadInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"German", "Player", "Spieler"},
        {"German", "Computer (Hard)", "Computer (Schwer)"},
        {"German", "Player 2", "Spieler 2"},
        {"Russian", "Computer (Easy)", "Компьютер (Легко)"},
        {"Russian", "Player 1", "Игрок 1"},
        {"Russian", "Magnus", "Magnus"},                        // another program's name stays
        {"English", "Computer (Strong)", "Computer (Strong)"},  // a level this build never wrote
        {"English", "Computer (Advenced)", "Computer (Advanced)"},
    };
    EnvVar root{"CHESS_RESOURCES", nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.stored);
        // The texts and the chosen language are static and outlive a case, so both are dropped
        // before the next language is set.
        LanguageService::Refresh();
        CurrentLanguage::language.clear();
        EnvVar device("CHESS_LANGUAGE", c.language);
        EXPECT_EQ(GamesText::Player(c.stored), c.shown);
    }
    // Later tests in this process must not inherit the last case's language.
    LanguageService::Refresh();
    CurrentLanguage::language.clear();
}

// A kept review is taken only for the game it was made of, and what it says is clamped to what a
// review gives: a score past a mate would class a losing move as the best.
TEST(GameReviewCacheTest, OnlyThisGamesReviewIsTakenAndItsScoresAreClamped) {
    // Both games have four plies and thus five positions, so the count in the header fits either
    // one and the fingerprint alone tells them apart.
    const PgnRecord::Line mate = *PgnRecord::Parse("1. f3 e5 2. g4 Qh4# 0-1")->Replay();
    const PgnRecord::Line other = *PgnRecord::Parse("1. e4 e5 2. Nf3 Nc6 *")->Replay();
    GameReview review(mate.fens, mate.moves, Reviewer::OwnSearch);
    GameReview otherReview(other.fens, other.moves, Reviewer::OwnSearch);
    ASSERT_NE(review.Fingerprint(), otherReview.Fingerprint());
    // g4 (ply 2) goes from a score past any mate for White to one past any mate for Black.
    const std::string scores =
        "0 e2e4 0\n0 d2d4 0\n2147483647 e2e4 1\n-2147483647 d8h4 1\n-100 - 1\n";
    // The 5 is the number of positions, matching the five score rows. The trailing space separates
    // it from the fingerprint appended below.
    const std::string header = "review " + std::to_string(GameReview::Depth) + " 5 ";

    EXPECT_FALSE(otherReview.LoadCache(header + review.Fingerprint() + "\n" + scores))
        << "another game with as many plies";
    // Cutting the trailing space leaves a header that ends after the count.
    EXPECT_FALSE(review.LoadCache(header.substr(0, header.size() - 1) + "\n" + scores))
        << "a review without a fingerprint";
    ASSERT_TRUE(review.LoadCache(header + review.Fingerprint() + "\n" + scores));
    for (const PositionScore& score : review.Scores()) {
        EXPECT_LE(score.white, GameReview::MateScore);
        EXPECT_GE(score.white, -GameReview::MateScore);
    }
    // Ply 2 is judged from rows 2 and 3, counted from 0. Unclamped, their difference would be
    // 4294967294, more than a 32-bit int holds.
    EXPECT_EQ(review.ClassOf(2), MoveClass::Blunder) << "g4";
}
