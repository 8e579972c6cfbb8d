// Stored games that cannot be used: kept aside on the disk, not offered, and a clean start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "../base/ProcessDataFolder.h"
#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "platform/app/App.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "rules/ChessMng.h"
#include "state/ChessMngSave.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;

namespace {

// The text of a game saved after 1. e4 e5 2. Nf3.
std::string GoodSave() {
    // The store is emptied before the record is dropped, so the next Instance() cannot pick up a
    // game left by an earlier test.
    PreferenceStore::instance().deleteAll();
    GameData::ResetInstanceForTests();
    GameData& data = GameData::Instance();
    ChessMng& chess = ChessMng::Instance();
    chess.GameStart(ChessMng::DefaultPos);
    // The moves are known to be legal, so ExecuteMove runs without its legality test.
    for (const char* san : {"Pe2-e4", "Pe7-e5", "Ng1-f3"})
        chess.ExecuteMove(*chess.MoveFromSan(san), false);
    // SaveToData only fills the record in memory; the text exists in the store once Save() has
    // run, which is why it is read back last.
    EXPECT_TRUE(ChessMngSave::SaveToData(chess));
    data.CanRestore = true;
    data.CapturedPieceForRestore = "";
    data.Save();
    return PreferenceStore::instance().getString("GameData");
}

// Changes the first occurrence only. A missing fragment fails the test, since a case that spoils
// nothing would prove nothing; EXPECT is used because ASSERT cannot stand in a function that
// returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string WithElement(std::string text, const std::string& name, const std::string& value) {
    const size_t open = text.find("<" + name + ">"), close = text.find("</" + name + ">");
    EXPECT_TRUE(open != std::string::npos && close != std::string::npos) << name;
    if (open == std::string::npos || close == std::string::npos) return text;
    // Skips the name and its two angle brackets: for HashRestore the value starts 11 + 2 = 13
    // characters after the opening tag. Whatever lies before the closing tag is replaced, whatever
    // its length.
    const size_t start = open + name.size() + 2;
    return text.replace(start, close - start, value);
}

std::vector<std::filesystem::path> KeptAside() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ProcessDataFolder()))
        if (entry.path().filename().string().starts_with("GameData.unreadable-"))
            files.push_back(entry.path());
    return files;
}

// One way to spoil a good save. The name also becomes the suffix of the generated test's name, so
// it may hold only letters, digits and underscores.
struct BadSave {
    const char* name;
    std::function<std::string(const std::string& good)> spoil;
    const char* logged;  // a fragment of the error line
};

// GoogleTest finds this by argument lookup and shows the case name instead of the raw bytes of the
// struct.
void PrintTo(const BadSave& c, std::ostream* os) {
    *os << c.name;
}

class BadSaveTest : public ::testing::TestWithParam<BadSave> {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ProcessDataFolder();
        SavePackage::useMemoryOnly();
        // Files from an earlier case would break the test's expectation of exactly one file kept
        // aside.
        for (const auto& file : KeptAside()) std::filesystem::remove(file);
    }
};

}  // namespace

TEST_P(BadSaveTest, IsKeptAsideNotOfferedAndTheBoardStartsClean) {
    // GoodSave leaves a usable record in memory, so the spoiled text goes into the store first and
    // the reset then forces the record to be read from it.
    const std::string stored = GetParam().spoil(GoodSave());
    PreferenceStore::instance().setString("GameData", stored);
    GameData::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
    // The capture must exist before the first Instance() call below, because that call reads the
    // store and logs the error.
    LogCapture log;

    EXPECT_FALSE(GameData::Instance().CanRestore);
    EXPECT_TRUE(log.contains(LogLevel::Error, GetParam().logged)) << GetParam().logged;
    const std::vector<std::filesystem::path> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    std::string error;
    // The kept file must equal the stored text exactly, so nothing of the player's game is lost by
    // refusing it.
    EXPECT_EQ(readWholeFile(aside[0], &error), stored);

    // The launch that would resume opens a new game instead.
    auto app = std::make_unique<App>(AppConfig{.width = 180, .height = 320});
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    // Resuming is asked for on purpose although CanRestore is false: the scene itself has to fall
    // back to the starting position with no history.
    launch.resume = true;
    app->registerScene(GameScene::Name, [&](Node& root) { GameScene::Build(root, launch); });
    app->loadScene(GameScene::Name);
    app->step(0);
    app->runFor(0.2f);
    EXPECT_EQ(ChessMng::Instance().GenerateFEN(), ChessMng::DefaultPos);
    EXPECT_TRUE(ChessMng::Instance().History.empty());
}

// Each case damages a different layer, from XML cut in half to a well-formed save whose hash
// disagrees with its position. The log fragment ties the refusal to the check meant to catch it,
// so a save refused for some other reason still fails the test.
INSTANTIATE_TEST_SUITE_P(
    Stored, BadSaveTest,
    ::testing::Values(
        BadSave{"NotXml", [](const std::string& good) { return good.substr(0, good.size() / 2); },
                "Deserialize"},
        BadSave{"ACountThatIsNoNumber",
                [](const std::string& good) {
                    return Replaced(good, "<Timer1>0</Timer1>", "<Timer1>soon</Timer1>");
                },
                "Deserialize"},
        BadSave{"ARefusedFen",
                [](const std::string& good) {
                    // The extra letter gives the first rank a ninth entry, while the XML around it
                    // stays valid.
                    return Replaced(good, "<FenforRestore>rnbqkbnr", "<FenforRestore>rnbqkbnrX");
                },
                "refused FEN"},
        BadSave{"AMoveThatDoesNotReplay",
                [](const std::string& good) {
                    // e2-e4 turned into e2-e3, still called a double step.
                    return Replaced(good, "<to>52</to>", "<to>36</to>");
                },
                "not legal"},
        BadSave{"AMoveOffTheBoard",
                [](const std::string& good) {
                    // Squares are rank * 16 + file, so 20 is e2 and the highest real square, h8,
                    // is 7 * 16 + 7 = 119; 200 lies beyond it.
                    return Replaced(good, "<from>20</from>", "<from>200</from>");
                },
                "no real square"},
        BadSave{"RepetitionCountsThatDoNotParse",
                [](const std::string& good) {
                    // The bad entry is put in front of the genuine ones, so the good counts after
                    // it must not rescue the text.
                    return Replaced(good, "<HashDictRestore>", "<HashDictRestore>x|y_");
                },
                "LoadHashDictfromString"},
        BadSave{"AHashThatIsNotThePositions",
                [](const std::string& good) { return WithElement(good, "HashRestore", "12345"); },
                "is not the hash"}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return info.param.name; });

// The counterpart of the spoiled cases: the same text left untouched must load without a single
// log line, which shows that those refusals come from the damage and not from GoodSave.
TEST(GoodSaveTest, IsOfferedAndKeptInPlace) {
    ProcessDataFolder();
    SavePackage::useMemoryOnly();
    for (const auto& file : KeptAside()) std::filesystem::remove(file);
    GoodSave();
    GameData::ResetInstanceForTests();
    LogCapture log;
    EXPECT_TRUE(GameData::Instance().CanRestore);
    EXPECT_EQ(log.count(), 0);
    EXPECT_TRUE(KeptAside().empty());
}

TEST(FinishedGameTest, IsKeptAsAPgnFileBesideTheStores) {
    ProcessDataFolder();
    SavePackage::useMemoryOnly();
    PreferenceStore::instance().deleteAll();
    GameData::ResetInstanceForTests();
    auto app = std::make_unique<App>(AppConfig{.width = 180, .height = 320});
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    app->registerScene(GameScene::Name, [&](Node& root) { GameScene::Build(root, launch); });
    app->loadScene(GameScene::Name);
    app->step(0);
    ChessMng& chess = ChessMng::Instance();
    // Fool's mate, the shortest way to a finished game. ShowMove takes the moves through the board
    // UI, unlike GoodSave, which plays them on the rules alone.
    for (const char* san : {"Pf2-f3", "Pe7-e5", "Pg2-g4", "Qd8-h4"})
        BoardUIMng::Instance()->ShowMove(*chess.MoveFromSan(san));
    app->runFor(1);
    std::vector<std::filesystem::path> games;
    for (const auto& entry : std::filesystem::directory_iterator(ProcessDataFolder() / "games"))
        games.push_back(entry.path());
    // Holds only while no other test in this process has left a file in the games folder.
    ASSERT_EQ(games.size(), 1u);
    std::string error;
    const std::optional<std::string> text = readWholeFile(games[0], &error);
    ASSERT_TRUE(text) << error;
    // The file uses short notation with the mate sign and the result, not the long form the moves
    // were given in.
    EXPECT_NE(text->find("1. f3 e5 2. g4 Qh4# 0-1"), std::string::npos) << *text;
}

TEST(StoresOnDiskTest, PictureChoicesAreWrittenAtOnceAndEverythingElseAtTheQuit) {
    ProcessDataFolder();
    SavePackage::useMemoryOnly();
    PreferenceStore::instance().deleteAll();
    GameData::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
    auto app = std::make_unique<App>(AppConfig{.width = 180, .height = 320});
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    app->registerScene(GameScene::Name, [&](Node& root) { GameScene::Build(root, launch); });
    app->loadScene(GameScene::Name);
    app->step(0);
    const std::filesystem::path file = PreferenceStore::instance().file();
    BoardUIMng::Instance()->setGameBoard(3);
    BoardUIMng::Instance()->setGameBg(2);
    // A second store opened on the same file sees what is on disk, whereas the live instance would
    // also return values not yet written.
    EXPECT_EQ(PreferenceStore(file).getInt("Board"), 3);
    EXPECT_EQ(PreferenceStore(file).getInt("Bg"), 2);

    // These fields are set without any Save() call, so finding them in the file afterwards shows
    // that quitting wrote them.
    GameData::Instance().Theme = 3;
    PlayerData::Instance().ChallengeTotalGame = 7;
    app->quit();
    // Opened after the quit, so that it reads the file as the quit left it.
    PreferenceStore stored(file);
    EXPECT_NE(stored.getString("GameData").find("<Theme>3</Theme>"), std::string::npos);
    EXPECT_NE(stored.getString("PlayerData").find("<ChallengeTotalGame>7</ChallengeTotalGame>"),
              std::string::npos);
}

TEST(UnreadablePlayerRecordTest, IsKeptAsideAndTheRecordStartsFresh) {
    ProcessDataFolder();
    SavePackage::useMemoryOnly();
    // Well-formed XML whose count is not a number, so the failure lies in reading the value, not
    // in parsing the markup.
    const std::string stored = "<PlayerData><launchCount>many</launchCount></PlayerData>";
    PreferenceStore::instance().setString("PlayerData", stored);
    PlayerData::ResetInstanceForTests();
    EXPECT_EQ(PlayerData::Instance().launchCount, 0);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ProcessDataFolder())) {
        if (!entry.path().filename().string().starts_with("PlayerData.unreadable-")) continue;
        std::string error;
        EXPECT_EQ(readWholeFile(entry.path(), &error), stored);
        // KeptAside matches GameData files only, so this test removes its own file, or a later run
        // in the same folder would count two.
        std::filesystem::remove(entry.path());
        ++kept;
    }
    EXPECT_EQ(kept, 1);
}
