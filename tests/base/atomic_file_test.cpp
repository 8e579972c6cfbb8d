/*
 * Checks how saved data reaches the disk and who may write it: files replaced whole by way of
 * temporary files, leftovers of killed writers cleared, a failed save told to the player, and one
 * game at a time on a data folder. Each test works in a TempFolder of its own. The lock tests take
 * both locks from this one process, so a lock has to exclude a second holder within the process as
 * well. The save failure handler is shared by the whole process, so its test resets that state
 * first and takes the handler out again.
 */
#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/TempFolder.h"
#include "platform/base/DataDirLock.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SaveFailure.h"

namespace {

using platform::PreferenceStore;

// Two writers replacing one file at once (two threads here; two programs share the same names
// of temporary files just as well): every write must land whole, none may fail.
TEST(AtomicFileTest, ConcurrentWritersNeverShareATemporaryFile) {
    TempFolder folder;
    const std::filesystem::path target = folder.path() / "preferences.json";
    std::atomic<int> failures{0};
    std::string firstError;
    auto writer = [&](char letter) {
        // Each writer repeats a single letter, so a file mixed from two writes would equal neither
        // expected text.
        const std::string text(4096, letter);
        for (int i = 0; i < 300; ++i) {
            std::string error;
            // The counter rises only when a write fails, and just one thread can see it at 0, so
            // firstError has a single writer without a mutex. It is read after both joins.
            if (!platform::writeFileAtomically(target, text, &error) && failures++ == 0)
                firstError = error;
        }
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0) << firstError;
    const std::string last = TempFolder::read(target);
    EXPECT_TRUE(last == std::string(4096, 'a') || last == std::string(4096, 'b'));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "preferences.json") << "left behind";
}

// A folder at the plain .tmp name must not matter, since the temporary files have a longer name
// starting with .tmp- instead. A non-empty folder at the target cannot be replaced by a file, so
// that write must fail and its error must name both paths.
TEST(AtomicFileTest, ObstaclesAndTheFileTheErrorNames) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& target);
        bool written;
        const char* errorNames;  // a part of the error text, when the write fails
    };
    const Case cases[] = {
        {"a folder left where the old temporary file went",
         [](const std::filesystem::path& t) {
             std::filesystem::create_directories(t.string() + ".tmp");
         },
         true, ""},
        {"a folder in the target's place",
         [](const std::filesystem::path& t) { std::filesystem::create_directories(t / "inside"); },
         false, "onto"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::filesystem::path target = folder.path() / "preferences.json";
        c.prepare(target);
        std::string error;
        EXPECT_EQ(platform::writeFileAtomically(target, "{}", &error), c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(TempFolder::read(target), "{}") << c.name;
            continue;
        }
        EXPECT_NE(error.find(std::string(c.errorNames) + " " + target.string()), std::string::npos)
            << c.name << ": " << error;
        EXPECT_NE(error.find(target.string() + ".tmp-"), std::string::npos)
            << c.name << ": the temporary file is named too: " << error;
    }
}

// Renaming a temporary file over the link would replace the link itself, so the writer has to find
// the real file first. The link's target is relative and counts from the folder the link is in,
// not from the working directory.
TEST(AtomicFileTest, ASymlinkedStoreStaysALinkAndItsTargetIsWritten) {
    TempFolder folder;
    folder.write("elsewhere/real.json", "old");
    const std::filesystem::path link = folder.path() / "preferences.json";
    std::filesystem::create_symlink("elsewhere/real.json", link);
    std::string error;
    ASSERT_TRUE(platform::writeFileAtomically(link, "new", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::read(folder.path() / "elsewhere" / "real.json"), "new");
}

// A killed writer leaves its temporary file behind; the next start clears exactly those.
TEST(AtomicFileTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    TempFolder folder;
    // A leftover is a file name followed by .tmp- and two numbers joined by a dash. The one under
    // games shows that subfolders are searched too.
    const char* leftovers[] = {"preferences.json.tmp-123-1", "save.json.tmp-9-42",
                               "games/1.pgn.tmp-7-3"};
    // Near misses that must survive: no numbers at all, one number only, a letter in place of the
    // first number, and no file name before the suffix.
    const char* kept[] = {"preferences.json", "notes.tmp", "a.tmp-1",
                          "b.tmp-x-1",        ".tmp-1-1",  "games/1.pgn"};
    for (const char* name : leftovers) folder.write(name, "x");
    for (const char* name : kept) folder.write(name, "x");
    EXPECT_EQ(platform::removeLeftoverTempFiles(folder.path()), 3);
    for (const char* name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder.path() / name));
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.path() / name)) << name;
}

TEST(SaveFailureTest, ThePlayerIsToldOnceAndOnlyWhenItCanBeShown) {
    TempFolder folder;
    // A plain file stands where the store's folder should be, so each save below fails.
    folder.write("not-a-folder", "a file where the store wants a folder");
    PreferenceStore store(folder.path() / "not-a-folder" / "preferences.json");
    std::vector<std::string> shown;
    bool canShow = false;
    platform::resetSaveFailureForTests();
    // The handler's return value says whether the player saw the message. The first failure gets
    // false and stays pending, the second is shown, and the third is not repeated, which leaves
    // one entry in shown.
    platform::setSaveFailureHandler([&](const std::string& reason) {
        if (canShow) shown.push_back(reason);
        return canShow;
    });
    platform::LogCapture quiet;
    store.setInt("launchCount", 1);
    EXPECT_FALSE(store.save());  // no screen yet: kept for the next failure
    canShow = true;
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    // The handler holds references to locals of this test, so it must be gone before they are.
    platform::setSaveFailureHandler(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("preferences.json"), std::string::npos) << shown[0];
    EXPECT_EQ(store.getInt("launchCount"), 1) << "the game goes on with its values";
}

// A refusal is an empty optional, with an error naming the holder's process and the folder. The
// holder here is this very process, hence getpid.
TEST(DataDirLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    TempFolder folder;
    std::string error;
    std::optional<platform::DataDirLock> first =
        platform::DataDirLock::acquire(folder.path(), &error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(platform::DataDirLock::acquire(folder.path(), &error));
    EXPECT_NE(error.find("Another chess game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(folder.path().string()), std::string::npos) << error;
    // Destroying the lock object is what releases the folder, with no separate unlock call.
    first.reset();
    EXPECT_TRUE(platform::DataDirLock::acquire(folder.path(), &error)) << error;
}

// Whatever stands at chess.lock, or goes from there while a game runs, the folder stays one
// game's, and nothing the name points at is written.
TEST(DataDirLockTest, NoThingNamedChessLockLetsASecondGameIn) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& folder);
        bool removedWhileHeld;
    };
    // The cases put something other than a plain file at the lock's name, or take the name away
    // later. With the FIFO, a blocking open for writing alone would wait for a reader, so acquire
    // must not hang on it.
    const Case cases[] = {
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f / "chess.lock"); },
         false},
        {"a dangling link",
         [](const auto& f) { std::filesystem::create_symlink(f / "gone", f / "chess.lock"); },
         false},
        {"a link to the player's file",
         [](const auto& f) { std::filesystem::create_symlink(f / "notes.txt", f / "chess.lock"); },
         false},
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo((f / "chess.lock").c_str(), 0644), 0); },
         false},
        {"deleted while the first game runs", [](const auto&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("notes.txt", "the player's notes");
        c.prepare(folder.path());
        std::string error;
        std::optional<platform::DataDirLock> first =
            platform::DataDirLock::acquire(folder.path(), &error);
        ASSERT_TRUE(first) << error;
        EXPECT_TRUE(first->held()) << error;
        // Removing the name does not close a file that is already open. A second game could then
        // make and lock a new chess.lock, so exclusion cannot rest on that file alone.
        if (c.removedWhileHeld) std::filesystem::remove(folder.path() / "chess.lock");
        EXPECT_FALSE(platform::DataDirLock::acquire(folder.path(), &error));
        EXPECT_NE(error.find("Another chess game"), std::string::npos) << error;
        // Matters most in the case where chess.lock links to the notes, since writing through the
        // link would overwrite them.
        EXPECT_EQ(TempFolder::read(folder.path() / "notes.txt"), "the player's notes");
    }
}

// Where the lock file cannot be made, the stores cannot be written either: the game still
// starts (the failing saves tell the player), however many are started there.
TEST(DataDirLockTest, AFolderThatCannotHoldTheLockStillLetsTheGameStart) {
    TempFolder folder;
    folder.write("file", "a file where the data folder should be");
    const std::filesystem::path unusable = folder.path() / "file" / "data";
    std::string error;
    // Tells apart two outcomes: an empty optional means another game holds the folder, while a
    // filled one with held() false means no lock could be made and the game goes on without it.
    // The second acquire must get the same answer, not a refusal.
    std::optional<platform::DataDirLock> first = platform::DataDirLock::acquire(unusable, &error);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->held());
    EXPECT_NE(error.find("going on without a lock"), std::string::npos) << error;
    std::optional<platform::DataDirLock> second = platform::DataDirLock::acquire(unusable, &error);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->held());
}

}  // namespace
