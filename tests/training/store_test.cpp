/*
 * Checks that training progress outlives the objects that made it, a damaged file and a killed
 * process. A TrainingCoach changes the progress and its TrainingStore writes it to a file in the
 * test's own folder; a store built later on the same path then has just that file to go by. Stores
 * and coaches are therefore local to the tests, which choose when loading takes place.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "../base/TempFolder.h"
#include "TrainingFixture.h"
#include "platform/base/Log.h"
#include "training/TrainingCoach.h"
#include "training/TrainingStore.h"

namespace {

namespace fs = std::filesystem;

class TrainingStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.path() / "training.json"; }
    TempFolder folder;
    TrainingLibrary library = FixtureLibrary();
};

TEST_F(TrainingStoreTest, EveryChangeIsReadBackByTheNextStart) {
    {
        // The inner scope destroys this store and coach before the next pair reads the file.
        TrainingStore store(File());
        TrainingCoach coach(library, store);
        coach.RecordRated(library.Puzzles()[1], true);
        coach.RecordRated(library.Puzzles()[3], false);
        coach.RecordStreak(7);
        coach.RecordDaily("2027-01-04", true);
        coach.SetDifficulty(TrainingProgress::Difficulty::Harder);
        coach.SetTheme("fork");
    }
    TrainingStore store(File());
    TrainingCoach again(library, store);
    const TrainingProgress& p = again.Progress();
    EXPECT_EQ(p.results.size(), 2u);
    EXPECT_TRUE(p.results.at("t2"));
    EXPECT_FALSE(p.results.at("t4"));
    EXPECT_EQ(p.history.size(), 2u);
    EXPECT_EQ(p.bestStreak, 7);
    EXPECT_TRUE(again.DailySolved("2027-01-04"));
    EXPECT_EQ(p.difficulty, TrainingProgress::Difficulty::Harder);
    EXPECT_EQ(p.theme, "fork");
    EXPECT_LT(p.rating.deviation, 350);
    // Of the two recorded puzzles one is a mate, and it counts as solved, so it is t2. The -1
    // further down stands for no single theme and counts both.
    const TrainingCoach::ThemeResult mates = again.ResultsIn(static_cast<int>(TrainingTheme::Mate));
    EXPECT_EQ(mates.puzzles, 3);
    EXPECT_EQ(mates.tried, 1);
    EXPECT_EQ(mates.solved, 1);
    EXPECT_EQ(again.ResultsIn(-1).tried, 2);
}

TEST_F(TrainingStoreTest, ADamagedStoreIsSetAsideAndThePlayerStartsAfresh) {
    // The damage lies deeper each time: text that is no JSON, a number where the rating object
    // belongs, and a result of 2 where a puzzle can only be solved or failed.
    const std::string damaged[] = {
        "{not json",
        R"({"store": "training store", "version": 1, "values": {"progress": {"rating": 3}}})",
        R"({"store": "training store", "version": 1, "values": {"progress": {"rating":
           {"rating": 1500, "deviation": 350, "volatility": 0.06}, "history": [], "results":
           {"t1": 2}, "bestStreak": 0, "daily": {}, "difficulty": 0, "theme": ""}}})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Clears the copy set aside in the previous round, as exactly one is expected below.
        for (const fs::directory_entry& e : fs::directory_iterator(folder.path())) fs::remove(e);
        folder.write("training.json", text);
        std::vector<std::string> logged;
        // The sink holds a reference to logged, so it must be removed before this round ends.
        // Removing it right after the coach is built also limits the count to messages from
        // loading.
        const int sink = platform::Log::addSink(
            [&](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
        TrainingStore store(File());
        TrainingCoach coach(library, store);
        platform::Log::removeSink(sink);
        EXPECT_EQ(coach.Rating(), 1500);
        EXPECT_TRUE(coach.Progress().results.empty());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("kept it as"), std::string::npos) << logged[0];
        int aside = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(folder.path()))
            aside += e.path().filename().string().starts_with("training.json.unreadable-");
        EXPECT_EQ(aside, 1);
        coach.RecordStreak(2);  // a fresh record is written again
        EXPECT_EQ(TrainingStore(File()).Load().bestStreak, 2);
    }
}

// The process ends by SIGKILL the moment the solve is recorded: the result is on the disk.
TEST_F(TrainingStoreTest, AKillRightAfterASolveKeepsTheResult) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // SIGKILL cannot be caught, so no destructor or exit handler in the child can do a late save.
    // The _exit keeps the child from running on into the test runner should the kill fail, and
    // WIFSIGNALED then fails the test.
    if (child == 0) {
        TrainingStore store(File());
        TrainingCoach coach(library, store);
        coach.RecordRated(library.Puzzles()[0], true);
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    TrainingStore store(File());
    TrainingCoach coach(library, store);
    ASSERT_TRUE(coach.Progress().results.contains("t1"));
    EXPECT_TRUE(coach.Progress().results.at("t1"));
    EXPECT_GT(coach.Rating(), 1500);
}

}  // namespace
