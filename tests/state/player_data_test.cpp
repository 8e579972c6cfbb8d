/*
 * Checks how the PlayerData record is loaded, saved, counted and reset, using an in-memory store.
 * A loading test puts text into the store, drops the instance with ResetInstanceForTests where one
 * is loaded, and calls Instance, which reads the stored text. Solved puzzles live in ChallengeData
 * while the record is in use and in one text field while it is stored. Counting also depends on
 * GameData for mode, level and colour and on ChessMng::Turn for the side to move, so tests set
 * those before UpdateStatistics.
 */
#include "state/PlayerData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/SerializerManager.h"
#include "state/StoredRecords.h"
#include "state/XmlRecord.h"

namespace {

using platform::LogCapture;
using platform::PreferenceStore;

class PlayerDataTest : public StoredRecordsTest {};

// A vector compares entries in iteration order, so a test also notices when insertion order is
// lost.
std::vector<std::pair<int, bool>> entries(const ChallengeMap& map) {
    return {map.begin(), map.end()};
}

TEST_F(PlayerDataTest, AFreshRecordCountsNothing) {
    PlayerData& player = PlayerData::Instance();
    EXPECT_TRUE(player.isFirstGame);
    EXPECT_EQ(player.userID, "");
    EXPECT_TRUE(player.ChallengeData.empty());
    EXPECT_EQ(player.GetChallengeFinished(), 0);
    EXPECT_EQ(player.Player1TotalGame() + player.Player1GameWon() + player.Player1GameDrawn() +
                  player.Player1WinningStreak() + player.Player2TotalGame +
                  player.ChallengeTotalGame + player.launchCount,
              0);
}

// The ids go in as 201, 100, 7, so a map sorted by key would come back in another order. Only
// entries marked true count as finished, here 2 of 3, and the wins add up to 1 + 2 + 3 + 4 + 5 =
// 15.
TEST_F(PlayerDataTest, SolvedPuzzlesTravelInTheirTextFormInInsertionOrder) {
    PlayerData& player = PlayerData::Instance();
    player.ChallengeData[201] = false;
    player.ChallengeData[100] = true;
    player.ChallengeData[7] = true;
    player.P1LvGameWon = {1, 2, 3, 4, 5};
    player.isFirstGame = false;
    player.Save();

    PlayerData::ResetInstanceForTests();
    PlayerData& restarted = PlayerData::Instance();
    EXPECT_EQ(restarted.ChallengeForRestore, "201-0|100-1|7-1");
    EXPECT_EQ(entries(restarted.ChallengeData),
              (std::vector<std::pair<int, bool>>{{201, false}, {100, true}, {7, true}}));
    EXPECT_EQ(restarted.GetChallengeFinished(), 2);
    EXPECT_EQ(restarted.Player1GameWon(), 15);
    EXPECT_FALSE(restarted.isFirstGame);  // the stored value, not Init's
}

// An entry is an id and a value joined by a dash, with bars between entries. Value 1 means solved;
// another number such as 7 reads as not solved without a log line. A letter, a missing or extra
// part, an empty entry after a trailing bar, the ids -5 and 70000 and a repeated id are skipped.
// For a repeat the first one wins, so 100-1 followed by 100-0 stays solved.
TEST_F(PlayerDataTest, BadChallengeEntriesAreSkippedAndTheRestKept) {
    struct Case {
        std::string text;
        std::vector<std::pair<int, bool>> loaded;
        bool logged;
    };
    std::string flood;  // far more entries than there are levels
    for (int id = 0; id < 300000; ++id) flood += std::to_string(id) + "-1|";
    flood.pop_back();
    std::vector<std::pair<int, bool>> everyLevel;
    // Of the 300000 entries in the flood, the first 300 are kept, ids 0 to 299.
    for (int id = 0; id < 300; ++id) everyLevel.emplace_back(id, true);
    const Case cases[] = {
        {"", {}, false},
        {"100-1|201-0", {{100, true}, {201, false}}, false},
        {"5-7", {{5, false}}, false},
        {"100-1|101-x|102-1|103-1|200-1",
         {{100, true}, {102, true}, {103, true}, {200, true}},
         true},
        {"100-1|abc|201-0", {{100, true}, {201, false}}, true},
        {"100-1|", {{100, true}}, true},
        {"100-1|201", {{100, true}}, true},
        {"100-1|2-0-1|3-1", {{100, true}, {3, true}}, true},
        {"100-1|100-0|3-1", {{100, true}, {3, true}}, true},
        {"100-1|-5-1|70000-1|4-0", {{100, true}, {4, false}}, true},
        {"x-1", {}, true},
        {flood, everyLevel, true},
    };
    for (const Case& c : cases) {
        // The flood is about 2.6 million characters long, so only the start of each text goes into
        // the trace.
        SCOPED_TRACE(c.text.substr(0, 80));
        PlayerData stored;
        stored.Init();
        stored.launchCount = 4;
        stored.ChallengeForRestore = c.text;
        // Save builds the text from ChallengeData, so a handmade text has to go straight into the
        // store.
        PreferenceStore::instance().setString("PlayerData", SerializerManager::Serialize(stored));
        PlayerData::ResetInstanceForTests();

        // Loading happens inside Instance, so the capture has to be in place before it. However
        // many entries are bad, one line is logged for the whole text.
        LogCapture log;
        PlayerData& player = PlayerData::Instance();
        EXPECT_EQ(entries(player.ChallengeData), c.loaded);
        EXPECT_EQ(player.launchCount, 4);  // the record read so far stays in use
        EXPECT_EQ(log.count(), c.logged ? 1 : 0);
    }
}

// A stored text that could never be written again (a lone surrogate reads as bytes that are not
// UTF-8) is repaired as it is read, so the next save keeps the whole record.
TEST_F(PlayerDataTest, AnUnwritableStoredTextIsRepairedAndTheRecordKept) {
    PreferenceStore::instance().setString(
        "PlayerData",
        "<PlayerData><P1LvTotalGame>7</P1LvTotalGame><ChallengeForRestore>100-1"
        "</ChallengeForRestore><userID>a&#xD800;b</userID></PlayerData>");
    LogCapture log;
    PlayerData& player = PlayerData::Instance();
    EXPECT_TRUE(log.contains("<userID> holds characters that cannot be stored"));
    player.Save();
    const std::string stored = PreferenceStore::instance().getString("PlayerData");
    // Serialize gives an empty text when it fails, so a text that is not empty shows that the
    // repaired record could be written.
    ASSERT_FALSE(stored.empty());
    PlayerData::ResetInstanceForTests();
    PlayerData& again = PlayerData::Instance();
    EXPECT_EQ(again.P1LvTotalGame[0], 7);
    EXPECT_EQ(again.GetChallengeFinished(), 1);
    // The surrogate becomes three bytes, and each is replaced by its own U+FFFD, hence three in a
    // row.
    EXPECT_EQ(again.userID, "a\uFFFD\uFFFD\uFFFDb");
}

// 2147483647 is the largest 32-bit int, so counting on from it would overflow, which is undefined
// behaviour. Negative counts become 0 and large ones kMaxCount, with one log line for each of the
// 5 changed values. Repeated P1LvGameWon elements fill the array in order, so -3 belongs to index
// 0.
TEST_F(PlayerDataTest, StoredCountsAreClampedSoCountingOnCannotOverflow) {
    PreferenceStore::instance().setString(
        "PlayerData",
        "<PlayerData><launchCount>2147483647</launchCount><P1LvGameWon>-3</P1LvGameWon>"
        "<P1LvGameWon>2147483647</P1LvGameWon><Player2TotalGame>2147483647</Player2TotalGame>"
        "<ChallengeTotalGame>-1</ChallengeTotalGame></PlayerData>");
    LogCapture log;
    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.launchCount, xmlrecord::kMaxCount);
    EXPECT_EQ(player.P1LvGameWon[0], 0);
    EXPECT_EQ(player.P1LvGameWon[1], xmlrecord::kMaxCount);
    EXPECT_EQ(player.Player2TotalGame, xmlrecord::kMaxCount);
    EXPECT_EQ(player.ChallengeTotalGame, 0);
    EXPECT_EQ(log.count(), 5);
    ++player.launchCount;
    EXPECT_GT(player.launchCount, 0);
}

TEST_F(PlayerDataTest, UnreadableStoredTextStartsAFreshRecord) {
    PreferenceStore::instance().setString("PlayerData", "<PlayerData><launchCount>x");
    LogCapture log;
    PlayerData& player = PlayerData::Instance();
    EXPECT_TRUE(log.contains("Deserialize  found error "));
    EXPECT_TRUE(player.isFirstGame);
    EXPECT_EQ(player.launchCount, 0);
}

TEST_F(PlayerDataTest, ResetClearsTheCountsButNotTheSolvedPuzzlesAndRedrawsTheStatistics) {
    PlayerData& player = PlayerData::Instance();
    player.ChallengeData[3] = true;
    player.P1LvTotalGame = {1, 1, 1, 1, 1};
    player.P1LvWinStreak = {0, 2, 0, 0, 0};
    player.Player2TotalGame = 6;
    player.ChallengeTotalGame = 2;
    player.launchCount = 9;
    int redraws = 0;
    // The callback is static and refers to a local counter, so it must not stay set after the
    // test; TearDown clears it.
    PlayerData::RedrawStatistics = [&] { ++redraws; };
    player.ResetData();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(player.Player1TotalGame() + player.Player1WinningStreak() + player.Player2TotalGame +
                  player.ChallengeTotalGame,
              0);
    EXPECT_EQ(player.GetChallengeFinished(), 1);
    EXPECT_EQ(player.launchCount, 9);
}

// The side to move at a mate is the loser, so the player wins when sideToMove and playerColor
// differ, where true is White. A game that ends with a stored total of 0 brings it to 1. A loss
// shows only in that total, with no win or draw added. Two-player games and puzzles leave these
// figures alone.
TEST_F(PlayerDataTest, AGameEndCountsAtItsLevelOnlyAgainstTheComputer) {
    struct Case {
        const char* name;
        GameEndInfo info;
        bool onePlayer, challenge;
        bool sideToMove, playerColor;
        int total, won, drawn;  // at level 5 afterwards, from a total of 0
    };
    const Case cases[] = {
        {"the computer is mated", GameEndInfo::Win, true, false, false, true, 1, 1, 0},
        {"the computer is mated, player Black", GameEndInfo::Win, true, false, true, false, 1, 1,
         0},
        {"the player is mated", GameEndInfo::Win, true, false, true, true, 1, 0, 0},
        {"draw", GameEndInfo::Draw, true, false, true, true, 1, 0, 1},
        {"stalemate", GameEndInfo::Stalemate, true, false, false, true, 1, 0, 1},
        {"a failed puzzle result", GameEndInfo::Fail, true, false, true, true, 1, 0, 0},
        {"two players", GameEndInfo::Win, false, false, false, true, 0, 0, 0},
        {"a puzzle", GameEndInfo::Win, true, true, false, true, 0, 0, 0},
    };
    ChessMng& chess = ChessMng::Instance();
    // The fixture resets GameData and PlayerData but not ChessMng, so the turn is put back by hand
    // at the end.
    const bool savedTurn = chess.Turn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredRecordsTest::SetUp();
        GameData& game = GameData::Instance();
        game.IsOnePlayer = c.onePlayer;
        game.IsChallenge = c.challenge;
        game.SetDifficulty(5);
        game.SetPlayerColor(c.playerColor);
        chess.Turn = c.sideToMove;
        PlayerData& player = PlayerData::Instance();
        player.UpdateStatistics(c.info);
        EXPECT_EQ(player.P1LvTotalGame[4], c.total);
        EXPECT_EQ(player.P1LvGameWon[4], c.won);
        EXPECT_EQ(player.P1LvGameDrawn[4], c.drawn);
        EXPECT_EQ(player.Player1TotalGame(), c.total);
    }
    chess.Turn = savedTurn;
}

TEST_F(PlayerDataTest, AWinningStreakIsTheRunOfWinsAtItsLevelThatALossOrDrawEnds) {
    enum Result { Won, Mated, Drawn, Stalemated, Lost };  // Lost: on time, given up or left
    struct Case {
        const char* name;
        std::vector<Result> results;  // at level 3, the player White
        int streak;
    };
    // Traced for Won, Won, Mated, Won: the run goes 1, 2, 0, 1.
    const Case cases[] = {
        {"three wins", {Won, Won, Won}, 3},
        {"a mate of the player ends it", {Won, Won, Mated, Won}, 1},
        {"a draw ends it", {Won, Drawn}, 0},
        {"a stalemate ends it", {Won, Won, Stalemated}, 0},
        {"a loss without a mate ends it", {Won, Lost}, 0},
        {"then it counts again", {Lost, Won, Won}, 2},
    };
    ChessMng& chess = ChessMng::Instance();
    const bool savedTurn = chess.Turn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredRecordsTest::SetUp();
        GameData& game = GameData::Instance();
        game.IsOnePlayer = true;
        game.SetDifficulty(3);
        game.SetPlayerColor(true);
        PlayerData& player = PlayerData::Instance();
        player.P1LvWinStreak[0] = 4;  // another level's run
        for (Result r : c.results) {
            chess.Turn = r != Won;  // the side to move is the mated side
            if (r == Lost) player.CountLoss();
            if (r == Won || r == Mated) player.UpdateStatistics(GameEndInfo::Win);
            if (r == Drawn) player.UpdateStatistics(GameEndInfo::Draw);
            if (r == Stalemated) player.UpdateStatistics(GameEndInfo::Stalemate);
        }
        EXPECT_EQ(player.P1LvWinStreak[2], c.streak);
        EXPECT_EQ(player.P1LvWinStreak[0], 4);
        EXPECT_EQ(player.Player1WinningStreak(), c.streak + 4);
    }
    // Two-player games and puzzles leave every run alone.
    for (auto [onePlayer, challenge] : {std::pair{false, false}, {true, true}}) {
        // The last case above (Lost, Won, Won) left this level with a run of 2, so a 2 here means
        // that CountLoss did nothing.
        GameData::Instance().IsOnePlayer = onePlayer;
        GameData::Instance().IsChallenge = challenge;
        PlayerData::Instance().CountLoss();
        EXPECT_EQ(PlayerData::Instance().P1LvWinStreak[2], 2);
    }
    GameData::Instance().IsChallenge = false;
    chess.Turn = savedTurn;
}

TEST_F(PlayerDataTest, AStartedGameIsNotCountedTwiceAndUnknownResultsAreRefused) {
    GameData& game = GameData::Instance();
    game.IsOnePlayer = true;
    game.SetDifficulty(2);
    PlayerData& player = PlayerData::Instance();
    // The total of 3 already includes the game now ending, since a game is counted when it starts.
    // The draw must add to the draws but leave the 3.
    player.P1LvTotalGame[1] = 3;
    player.UpdateStatistics(GameEndInfo::Draw);
    EXPECT_EQ(player.P1LvTotalGame[1], 3);
    EXPECT_EQ(player.P1LvGameDrawn[1], 1);
    // A refused result throws without changing the draws, which stay at 1.
    for (GameEndInfo info : {GameEndInfo::InsufficientMaterial, GameEndInfo::ThreefoldRepeat,
                             GameEndInfo::FiftyRoundDraw})
        EXPECT_THROW(player.UpdateStatistics(info), std::out_of_range);
    EXPECT_EQ(player.P1LvGameDrawn[1], 1);

    // Level 0 would give index -1; the call logs one line and leaves the draws as they are.
    game.SetDifficulty(0);  // a damaged record must not index outside the arrays
    LogCapture log;
    player.UpdateStatistics(GameEndInfo::Draw);
    EXPECT_EQ(log.count(), 1);
    EXPECT_EQ(player.Player1GameDrawn(), 1);
}

}  // namespace
