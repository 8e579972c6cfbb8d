/*
 * Checks the stored game record from its defaults, through a save into the preference store, to
 * the load made by the next start. The tests share state: the GameData and ChessMng singletons and
 * the store's entry under the key "GameData". A restart is played by Save, then
 * ResetInstanceForTests, then Instance(), which reads the store again; a stored text or LogCapture
 * meant for that load has to be in place before Instance() is called. Later tests cover the
 * getters during a puzzle, whose turn it is, and what Init resets.
 */
#include "state/GameData.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/RulesTestUtil.h"
#include "state/ChessMngSave.h"
#include "state/Config.h"
#include "state/SerializerManager.h"
#include "state/StoredRecords.h"

namespace {

using platform::LogCapture;
using platform::PreferenceStore;

class GameDataTest : public StoredRecordsTest {};

TEST_F(GameDataTest, WithoutStoredTextTheRecordHasTheDefaults) {
    GameData& game = GameData::Instance();
    EXPECT_EQ(game.Theme, 1);
    EXPECT_TRUE(game.SoundOn);
    EXPECT_FALSE(game.MoveTips);
    for (int setting : {game.TimerSetting(), game.AddTimeSetting(), game.PvPTimerSetting,
                        game.PvETimerSetting, game.PvPAddTimeSetting, game.PvEAddTimeSetting})
        EXPECT_EQ(setting, 1);
    EXPECT_EQ(game.Difficulty(), 3);
    EXPECT_EQ(game.PvEDifficultySetting, 3);
    EXPECT_TRUE(game.PlayerColor());
    EXPECT_TRUE(game.PvEPlayerColorSetting);
    EXPECT_TRUE(game.IsFlip);
    EXPECT_TRUE(game.CheckPromotion);
    EXPECT_FALSE(game.IsOnePlayer || game.CanRestore || game.IsChallenge || game.IsTheme3D());
    EXPECT_EQ(game.Timer1, 0);
    EXPECT_EQ(game.Timer2, 0);
    EXPECT_EQ(game.GameState, GameState::GameStart);
    EXPECT_FALSE(game.MoveStackforRestore || game.FenforRestore || game.CapturedPieceForRestore ||
                 game.HashDictRestore);
    EXPECT_EQ(game.HashRestore, 0);
    EXPECT_EQ(game.ChallengeID + game.ChallengeMovecount, 0);
    EXPECT_EQ(game.OpenDateTime, MinDateTime);
    // Loading the defaults must not write them: the key appears with a successful Save, not with
    // Instance().
    EXPECT_FALSE(PreferenceStore::instance().hasKey("GameData"));
}

TEST_F(GameDataTest, SaveStoresTheTextThatTheNextStartReads) {
    GameData& game = GameData::Instance();
    game.Theme = 4;
    game.Timer2 = 12.5f;
    game.FenforRestore = "8/8/8/8/8/8/8/K1k5 w - - 0 1";
    game.GameState = GameState::Playing;
    game.Save();
    EXPECT_EQ(PreferenceStore::instance().getString("GameData"),
              SerializerManager::Serialize(game));

    GameData::ResetInstanceForTests();
    GameData& restarted = GameData::Instance();
    // Theme 4 counts as 3D and the default 1 does not, so this fails if the theme is lost on the
    // way.
    EXPECT_TRUE(restarted.IsTheme3D());
    EXPECT_EQ(restarted.Timer2, 12.5f);
    EXPECT_EQ(restarted.FenforRestore, "8/8/8/8/8/8/8/K1k5 w - - 0 1");
    EXPECT_EQ(restarted.GameState, GameState::GameStart);  // never stored
}

TEST_F(GameDataTest, UnreadableStoredTextGivesTheDefaultsAndStaysInTheStore) {
    PreferenceStore::instance().setString("GameData", "<GameData><Theme>");
    LogCapture log;
    GameData& game = GameData::Instance();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Deserialize  found error "));
    EXPECT_EQ(game.Theme, 1);
    EXPECT_EQ(game.Difficulty(), 3);
    EXPECT_EQ(PreferenceStore::instance().getString("GameData"), "<GameData><Theme>");
}

TEST_F(GameDataTest, AFailedSaveKeepsTheStoredRecord) {
    GameData& game = GameData::Instance();
    game.Theme = 3;
    game.Save();
    const std::string stored = PreferenceStore::instance().getString("GameData");
    // XML 1.0 cannot carry U+0001, so Serialize returns an empty text, and Save must not put that
    // over the good record with Theme 3.
    game.CapturedPieceForRestore = std::string("\x01");
    LogCapture log;
    game.Save();
    EXPECT_EQ(PreferenceStore::instance().getString("GameData"), stored);
    EXPECT_TRUE(log.contains("the stored record is kept"));
    GameData::ResetInstanceForTests();
    EXPECT_EQ(GameData::Instance().Theme, 3);
}

// A saved game's repetition counts and captured pieces follow from its moves; stored ones that
// say otherwise are counted again from the moves.
TEST_F(GameDataTest, RepetitionsAndCapturesAreCountedFromTheMoves) {
    struct Case {
        const char* name;
        const char* moves;
        bool doubleTheRepetitions;
        // Letter and count pairs joined by '-'. The letter is the captured piece, upper case for
        // White: in e2e4 d7d5 e4d5 d8d5 each side loses a pawn, which gives p|1-P|1.
        std::string storedCaptured, loadedCaptured;
    };
    const Case cases[] = {
        {"doubled repetition counts", "g1f3 g8f6 f3g1 f6g8", true, "", ""},
        {"nine queens for a game without captures", "e2e4", false, "q|9-Q|3", ""},
        {"a count past int", "e2e4", false, "q|2147483647-q|1", ""},
        {"a text that does not parse", "e2e4", false, "p|two", ""},
        {"letters kept at zero after an undo stay", "e2e4 d7d5 e4d5", false, "p|1-N|0", "p|1-N|0"},
        {"a capture the text does not have", "e2e4 d7d5 e4d5", false, "", "p|1"},
        {"the true text stays", "e2e4 d7d5 e4d5 d8d5", false, "p|1-P|1", "p|1-P|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test body, so SetUp is called by hand to start each from a clean
        // store and record.
        SetUp();
        ChessMng& board = ChessMng::Instance();
        ASSERT_TRUE(board.GameStart(ChessMng::DefaultPos));
        Play(board, c.moves);
        GameData& game = GameData::Instance();
        ASSERT_TRUE(ChessMngSave::SaveToData(board));
        game.CanRestore = true;
        // The text joins hash|count entries with '_', so appending it to itself lists each
        // position twice. The knights' trip out and back brings the start position up a second
        // time; adding up the doubled entries would make that four, a false threefold repetition.
        if (c.doubleTheRepetitions)
            game.HashDictRestore = *game.HashDictRestore + "_" + *game.HashDictRestore;
        game.CapturedPieceForRestore = c.storedCaptured;
        game.Save();
        GameData::ResetInstanceForTests();

        LogCapture log;
        GameData& loaded = GameData::Instance();
        ASSERT_TRUE(loaded.CanRestore);
        // This holds before LoadData runs, so the recount is part of loading the record, not of
        // resuming the board.
        EXPECT_EQ(loaded.CapturedPieceForRestore, c.loadedCaptured);
        // A new board, because the singleton still holds the moves just played and would hide a
        // failed load.
        auto resumed = std::make_unique<ChessMng>();
        ASSERT_TRUE(ChessMngSave::LoadData(*resumed, loaded));
        EXPECT_FALSE(resumed->ThreefoldRepeat()) << "the start position came twice only";
    }
}

TEST_F(GameDataTest, APuzzleReadsFixedSettingsWhileKeepingTheGamesOwn) {
    GameData& game = GameData::Instance();
    game.SetTimerSetting(4);
    game.SetAddTimeSetting(3);
    game.SetDifficulty(5);
    game.SetPlayerColor(false);
    game.IsChallenge = true;
    EXPECT_EQ(std::make_tuple(game.TimerSetting(), game.AddTimeSetting(), game.Difficulty(),
                              game.PlayerColor()),
              std::make_tuple(1, 1, 4, true));
    EXPECT_EQ(Config::TimerSet[game.TimerSetting() - 1], 0);
    game.IsChallenge = false;
    EXPECT_EQ(std::make_tuple(game.TimerSetting(), game.AddTimeSetting(), game.Difficulty(),
                              game.PlayerColor()),
              std::make_tuple(4, 3, 5, false));
    // The settings count from 1, so the tables are read at setting - 1: index 3 holds 1800 here,
    // and index 2 holds 15 below.
    EXPECT_EQ(Config::TimerSet[game.TimerSetting() - 1], 1800);
    EXPECT_EQ(Config::SecMoveSet[game.AddTimeSetting() - 1], 15);
}

TEST_F(GameDataTest, ThePlayersRoundFollowsTheRulesEnginesSideToMove) {
    ChessMng& chess = ChessMng::Instance();
    // The rules engine is a singleton that outlives this test, so its fields are put back at the
    // end; the EXPECT checks between do not stop the test on failure.
    const bool savedTurn = chess.Turn;
    const int savedRound = chess.Round;
    GameData& game = GameData::Instance();
    struct Case {
        bool turn, playerColor, challenge, playerRound;
    };
    // It is the player's round when the turn equals PlayerColor(). In the last case the stored
    // colour matches the turn, but a puzzle reads the colour as true, so the answer is false.
    const Case cases[] = {
        {true, true, false, true},   {false, true, false, false}, {false, false, false, true},
        {true, false, false, false}, {true, false, true, true},   {false, false, true, false},
    };
    for (const Case& c : cases) {
        chess.Turn = c.turn;
        game.SetPlayerColor(c.playerColor);
        game.IsChallenge = c.challenge;
        EXPECT_EQ(game.CurPlayer(), c.turn);
        EXPECT_EQ(game.IsPlayerRound(), c.playerRound) << c.turn << c.playerColor << c.challenge;
    }
    chess.Round = 17;
    EXPECT_EQ(game.CurMove(), 17);
    chess.Turn = savedTurn;
    chess.Round = savedRound;
}

TEST_F(GameDataTest, InitRestoresTheSettingsItNames) {
    GameData& game = GameData::Instance();
    game.Theme = 2;
    game.SetTimerSetting(5);
    game.SetDifficulty(1);
    game.SetPlayerColor(false);
    game.CheckPromotion = false;
    game.SetAddTimeSetting(4);
    game.Init();
    EXPECT_EQ(game.Theme, 1);
    EXPECT_EQ(game.TimerSetting(), 1);
    EXPECT_EQ(game.Difficulty(), 3);
    EXPECT_TRUE(game.PlayerColor());
    EXPECT_TRUE(game.CheckPromotion);
    // Init leaves the added time alone, so the 4 set above survives.
    EXPECT_EQ(game.AddTimeSetting(), 4);
}

}  // namespace
