/*
 * Exercises a JSON key-value store against real files in a temporary folder. Most tests write
 * through one PreferenceStore and read through a second one on the same path, so the values
 * compared have been through the disk. Changes stay in memory until save(), and a file that cannot
 * be used is kept under another name while the store starts empty. LogCapture is opened just
 * before the step under test, so its count covers that step and not the setup.
 */
#include "platform/base/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <climits>

#include "base/TempFolder.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;
using namespace std::string_literals;

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder.path() / "preferences.json"; }
    // Finds the set-aside copies by their name prefix. The directory iterator promises no order,
    // so the tests use the number of copies, or an element when there is just one.
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("preferences.json.unreadable-"))
                found.push_back(entry.path());
        return found;
    }

    TempFolder folder;
};

TEST_F(PreferenceStoreTest, AwkwardStringsSurviveAWriteAndARead) {
    // These strings are hard on JSON escaping and on size. The s suffix on the control characters
    // matters: without it the literal would end at the embedded null and the bytes after it would
    // go untested.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GameData",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData>\n  <FenforRestore>a &amp; "
         "'b'</FenforRestore>\r\n</GameData>"},
        {"empty", ""},
        {"quotes and backslashes", "\"\\\"\\n\\u0000' `$HOME`"},
        {"non-ASCII", "Échec et mat ! Шах и мат! 将死 ♔♛ 😀"},
        {"control characters", "nul\0inside\x01\x1f\x7f\ttab"s},
        {"ключ with spaces / slashes.and.dots", "value"},
        {"long", std::string(100000, 'x')},
    };
    {
        // The inner scope ends this store before the file is read again, so nothing below can come
        // from its memory.
        PreferenceStore store(file());
        for (const auto& [key, value] : cases) store.setString(key, value);
        ASSERT_TRUE(store.save());
    }
    PreferenceStore reread(file());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reread.hasKey(key)) << key;
        EXPECT_EQ(reread.getString(key), value) << key;
    }
}

TEST_F(PreferenceStoreTest, IntsKeepTheirFullRangeAndTheirType) {
    {
        PreferenceStore store(file());
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt("zero", 0);
        store.setString("text", "12");
        ASSERT_TRUE(store.save());
    }
    PreferenceStore reread(file());
    EXPECT_EQ(reread.getInt("min"), INT_MIN);
    EXPECT_EQ(reread.getInt("max"), INT_MAX);
    // The fallback 7 differs from the stored 0, which tells a key that holds zero from a key that
    // is absent.
    EXPECT_EQ(reread.getInt("zero", 7), 0);
    EXPECT_EQ(reread.getInt("absent", 7), 7);

    // Reading a value as the other type gives the fallback and one log line. The text "12" is not
    // converted to a number, nor is INT_MAX turned into text, hence a count of 2.
    LogCapture log;
    EXPECT_EQ(reread.getInt("text", -1), -1);
    EXPECT_EQ(reread.getString("max", "fallback"), "fallback");
    EXPECT_EQ(log.count(), 2);
}

TEST_F(PreferenceStoreTest, ChangesReachTheDiskOnlyOnSaveAndDeletesToo) {
    PreferenceStore store(file());
    store.setInt("FirstTime", 1);
    store.setInt("gameLaunchCount", 3);
    EXPECT_FALSE(std::filesystem::exists(file()));
    ASSERT_TRUE(store.save());

    store.deleteKey("gameLaunchCount");
    store.setInt("FirstTime", 2);
    EXPECT_FALSE(store.hasKey("gameLaunchCount"));
    // Each temporary store reads the file afresh and so sees the last saved state: the deleted key
    // is still there and FirstTime is 1, although the first store already holds 2.
    EXPECT_TRUE(PreferenceStore(file()).hasKey("gameLaunchCount"));
    EXPECT_EQ(PreferenceStore(file()).getInt("FirstTime"), 1);

    ASSERT_TRUE(store.save());
    PreferenceStore reread(file());
    EXPECT_FALSE(reread.hasKey("gameLaunchCount"));
    EXPECT_EQ(reread.getInt("FirstTime"), 2);
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndTheOldValueKept) {
    PreferenceStore store(file());
    store.setString("k", "good");
    // Opened after the good write so that it counts the two refusals: one for a bad value, one for
    // a bad key. "\xc3" is the first byte of a two-byte character whose second byte is absent.
    // Neither text enters the store, so the save at the end succeeds.
    LogCapture log;
    store.setString("k", "\xff\xfe bad");
    store.setInt("\xc3", 1);
    EXPECT_EQ(log.count(), 2);
    EXPECT_EQ(store.getString("k"), "good");
    EXPECT_TRUE(store.save());
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Each row fails at a different check: the syntax, the top-level shape, the store name, the
    // version, the presence of values, or the type of a value. 4294967296 is 2^32, one that would
    // become 0 if it were cut to 32 bits instead of being refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", R"({"store": "preference store", "version": 1, "values": {"Bg": 3, "Boa)"},
        {"empty file", ""},
        {"garbage bytes", "\x89PNG\r\n\x1a\n\0\0"s},
        {"a JSON array", "[1, 2, 3]"},
        {"another store's file", R"({"store": "save package", "version": 1, "values": {}})"},
        {"a newer format", R"({"store": "preference store", "version": 2, "values": {}})"},
        {"no values", R"({"store": "preference store", "version": 1})"},
        {"a bool value", R"({"store": "preference store", "version": 1, "values": {"a": true}})"},
        {"a float value", R"({"store": "preference store", "version": 1, "values": {"a": 1.5}})"},
        {"an int too big",
         R"({"store": "preference store", "version": 1, "values": {"a": 4294967296}})"},
        {"a nested object",
         R"({"store": "preference store", "version": 1, "values": {"a": {"b": 1}}})"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // Copies from the previous row have to go, because exactly one is expected below.
        for (const auto& aside : asideFiles()) std::filesystem::remove(aside);
        folder.write("preferences.json", content);

        LogCapture log;
        PreferenceStore store(file());
        // The first access is what loads the file, sets it aside and logs; constructing the store
        // does not read it. The capture therefore has to be open before this call.
        EXPECT_FALSE(store.hasKey("Bg"));
        ASSERT_EQ(log.count(), 1);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);

        std::vector<std::filesystem::path> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempFolder::read(aside[0]), content);
        // The message has to name the copy, so that whoever reads the log can find the old data.
        EXPECT_NE(log.lines()[0].text.find(aside[0].string()), std::string::npos);

        // A store that started empty is fully usable: it saves under the normal name and leaves
        // the copy as it was, byte for byte.
        store.setInt("Bg", 2);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PreferenceStore(file()).getInt("Bg"), 2);
        EXPECT_EQ(TempFolder::read(asideFiles().at(0)), content);
    }
}

TEST_F(PreferenceStoreTest, TwoUnreadableFilesInARowAreBothKept) {
    // The second round must pick a fresh name for its copy; reusing the first name would overwrite
    // "broken 0" and leave one file.
    for (int round = 0; round < 2; ++round) {
        folder.write("preferences.json", "broken " + std::to_string(round));
        PreferenceStore store(file());
        EXPECT_FALSE(store.hasKey("x"));
    }
    EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(PreferenceStoreTest, AKillBetweenWritingAndRenamingLeavesTheOldFile) {
    {
        PreferenceStore store(file());
        store.setString("GameData", "old");
        ASSERT_TRUE(store.save());
    }
    const std::string before = TempFolder::read(file());
    // The child gets as far as a temporary file with half a store in it, then dies.
    EXPECT_EXIT(
        {
            std::string error;
            if (platform::writeTempFile(file(), R"({"store": "preference store", "ver)", &error))
                raise(SIGKILL);
            std::exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Makes sure the half-written file is still in the folder, so the reads below take place
    // beside it.
    bool leftover = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        leftover |= entry.path().filename().string().starts_with("preferences.json.tmp-");
    ASSERT_TRUE(leftover);

    EXPECT_EQ(TempFolder::read(file()), before);
    // The leftover is neither loaded nor reported: the old value comes back with no log line, and
    // a later save still goes through.
    LogCapture log;
    PreferenceStore reread(file());
    EXPECT_EQ(reread.getString("GameData"), "old");
    EXPECT_EQ(log.count(), 0);
    reread.setString("GameData", "newer");
    ASSERT_TRUE(reread.save());
    EXPECT_EQ(PreferenceStore(file()).getString("GameData"), "newer");
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheValuesInMemoryAndSaysSo) {
    // A regular file stands where the parent folder should be, so the path below it can be neither
    // created nor written.
    std::filesystem::path blocked = folder.path() / "not-a-folder";
    folder.write("not-a-folder", "a file where the store wants a folder");
    PreferenceStore store(blocked / "preferences.json");
    store.setInt("ReachedLevel", 5);
    LogCapture log;
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not be written"));
    EXPECT_EQ(store.getInt("ReachedLevel"), 5);
}

TEST_F(PreferenceStoreTest, MemoryOnlyNeverTouchesTheFile) {
    folder.write("preferences.json", "not json at all");
    PreferenceStore store(file());
    // Detaching comes before the first access, so the broken file is never loaded and never set
    // aside. From then on save() reports success without writing anything.
    store.detachFromFile();
    store.setInt("FirstTime", 1);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.getInt("FirstTime"), 1);
    EXPECT_EQ(TempFolder::read(file()), "not json at all");
    EXPECT_TRUE(asideFiles().empty());
}

}  // namespace
