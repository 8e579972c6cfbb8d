// The real game, killed with SIGKILL at random moments while it plays and saves: whatever the
// moment, its stores read back and hold the game as it stood after a completed move.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/SerializerManager.h"
#include "state/StoredGame.h"

// POSIX has programs declare this themselves.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A two-player game with captures, en passant and castling on both sides.
const std::vector<std::pair<std::string, std::string>> kMoves = {
    {"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"c7", "c6"}, {"d5", "c6"}, {"e7", "e5"},
    {"c6", "b7"}, {"e5", "e4"}, {"d2", "d4"}, {"e4", "d3"}, {"g1", "f3"}, {"g8", "f6"},
    {"f1", "d3"}, {"f8", "c5"}, {"e1", "g1"}, {"e8", "g8"}, {"b1", "c3"}, {"b8", "c6"},
    {"c1", "g5"}, {"d8", "e7"}, {"f1", "e1"}, {"a8", "b8"}};

// The numbering used by Move: "e4" is 3 * 16 + 4 = 52.
int Square(const std::string& s) {
    return (s[1] - '1') * 16 + (s[0] - 'a');
}

// The position after each number of moves, 0 to all.
std::vector<std::string> ExpectedPositions() {
    // Replays the list on a board of its own, in this process. Entry i is the position after i
    // moves, so the 22 moves give 23 entries.
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    std::vector<std::string> fens{chess.GenerateFEN()};
    for (const auto& [from, to] : kMoves) {
        bool played = false;
        // The loop runs on after a match, so `played` keeps a second move with the same target
        // from being made on the changed board.
        for (const Move& m : chess.GetMove(true, Square(from)))
            if (m.to == Square(to) && !played) played = chess.ExecuteMove(m, false);
        EXPECT_TRUE(played) << from << to;
        fens.push_back(chess.GenerateFEN());
    }
    return fens;
}

// A started game. Finish() must be called once for each: it closes the pipe and collects the exit
// status, without which the ended process would linger.
struct Child {
    pid_t pid = -1;
    int output = -1;  // its stdout
};

// Starts the game on its own data folder with stdout going to a pipe. The caller keeps the read
// end.
Child Spawn(const fs::path& data, const fs::path& script, bool resume) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> env = {"CHESS_DATA_DIR=" + data.string(), "SDL_VIDEODRIVER=offscreen",
                                    "SDL_AUDIODRIVER=dummy", "CHESS_LOG_QUIET=1"};
    // CHESS_ settings of the surrounding shell are left out, so only those set above reach the
    // game.
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("CHESS_")) env.emplace_back(*e);
    // The pointers lead into the strings, so they are taken once the list is complete; adding to
    // it later could move the strings. The same holds for the arguments below, which is why
    // --resume goes in first.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {CHESS_GAME_BIN, "--headless", "--pvp",        "--size",
                                     "180x320",      "--script",   script.string()};
    if (resume) args.emplace_back("--resume");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, CHESS_GAME_BIN, &actions, nullptr, argv.data(), envp.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the reads would never see the end of the output
    // and Finish would hang after the game has gone.
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// Everything the child wrote, once it has ended; its exit status.
std::string Finish(Child& child, int* status = nullptr) {
    std::string text;
    char buffer[4096];
    // The output is drained before the wait: a game blocked on a full pipe would never end. Text
    // written before a kill is still in the pipe and is read too.
    for (ssize_t n; (n = read(child.output, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(child.output);
    int st = 0;
    waitpid(child.pid, &st, 0);
    if (status) *status = st;
    return text;
}

int Count(const std::string& text, const std::string& word) {
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Reads the child's output until it has reported that many moves (each saved by then).
std::string ReadUntilPlayed(Child& child, int moves) {
    // A read may split a word or bring several reports at once, so the whole text is counted each
    // time. It is returned because whatever was read here will not come out of the pipe again.
    std::string seen;
    char buffer[256];
    while (Count(seen, "played ") < moves) {
        const ssize_t n = read(child.output, buffer, sizeof buffer);
        EXPECT_GT(n, 0) << seen;
        // The check above does not stop the loop, which would spin forever once the game has
        // ended.
        if (n <= 0) break;
        seen.append(buffer, n);
    }
    return seen;
}

// The moves of the saved game, or -1 when no game is saved; fails the test when the stores do
// not read back.
int StoredMoves(const fs::path& data) {
    const fs::path file = data / "preferences.json";
    // No file yet is a valid result: the kill came before the first save.
    if (!fs::exists(file)) return -1;
    platform::PreferenceStore store(file);
    // Reading comes before the checks below, because a store that cannot be read is set aside only
    // when it is loaded.
    const std::string xml = store.getString("GameData");
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().string().find(".unreadable-"), std::string::npos) << entry.path();
    EXPECT_TRUE(fs::exists(file)) << "the store was unreadable";
    if (fs::exists(data / "savepackage.json")) {
        platform::SavePackage package(data / "savepackage.json");
        package.hasKey("Theme");
        EXPECT_TRUE(fs::exists(data / "savepackage.json"));
    }
    if (xml.empty()) return -1;
    std::unique_ptr<GameData> record = SerializerManager::Deserialize<GameData>(xml);
    EXPECT_TRUE(record);
    if (!record || !record->CanRestore) return -1;
    EXPECT_EQ(StoredGame::Problem(*record), std::nullopt);
    const int moves = record->MoveStackforRestore ? int(record->MoveStackforRestore->size()) : 0;
    static const std::vector<std::string> expected = ExpectedPositions();
    EXPECT_LT(moves, int(expected.size()));
    // The expectation above does not end the function, so the index needs its own guard.
    if (moves < int(expected.size())) {
        EXPECT_EQ(record->FenforRestore, expected[moves]);
    }
    return moves;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/chess-kill-XXXXXX";
        root_ = mkdtemp(pattern);
        std::ofstream script(root_ / "play.txt");
        for (const auto& [from, to] : kMoves)
            script << "play " << from << " " << to << "\nwait 0.35\n";
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder for each game, so that no run finds the stores of another.
    fs::path Fresh(const std::string& name) {
        fs::create_directories(root_ / name);
        return root_ / name;
    }

    fs::path root_;
};

}  // namespace

TEST_F(KillTest, AGameKilledAtAnyMomentResumesAfterItsLastCompletedMove) {
    // A whole run first: how long the game takes, and what it stores when left alone.
    const fs::path whole = Fresh("whole");
    // The measured time sets the range of the random kills, from process start to the normal end.
    const auto start = Clock::now();
    Child child = Spawn(whole, root_ / "play.txt", false);
    int status = 0;
    const std::string output = Finish(child, &status);
    const auto duration = Clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    ASSERT_EQ(Count(output, "played "), int(kMoves.size()));
    ASSERT_EQ(StoredMoves(whole), int(kMoves.size()));

    // The seed fixes the delays, not what the game is doing when they run out; that still varies
    // with the machine.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const fs::path data = Fresh("kill" + std::to_string(round));
        Child victim = Spawn(data, root_ / "play.txt", false);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        // The child has not been waited for yet, so its pid is still its own even if the game has
        // already ended.
        kill(victim.pid, SIGKILL);
        const int reported = Count(Finish(victim), "played ");
        const int stored = StoredMoves(data);
        // A save that landed just before the kill may not have been reported yet.
        if (reported > 0) {
            EXPECT_TRUE(stored == reported || stored == reported + 1)
                << "reported " << reported << ", stored " << stored;
        } else {
            // With no move reported, the store may hold no game (-1), the starting position (0) or
            // a first move whose report was cut off (1).
            EXPECT_LE(stored, 1);
        }
    }
}

TEST_F(KillTest, AKilledGameResumesAndPlaysOn) {
    const fs::path data = Fresh("resume");
    Child victim = Spawn(data, root_ / "play.txt", false);
    ReadUntilPlayed(victim, 5);
    kill(victim.pid, SIGKILL);
    Finish(victim);
    const int stored = StoredMoves(data);
    // A sixth move may have been saved between the fifth report and the kill.
    ASSERT_TRUE(stored == 5 || stored == 6) << stored;

    // With 5 moves stored, kMoves[5] is the sixth move, e7-e5; expected[5] is the position before
    // it and expected[6] the one after.
    const auto& [from, to] = kMoves[stored];
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the game starts.
    std::ofstream(root_ / "resume.txt")
        << "print-fen\nplay " << from << " " << to << "\nwait 0.35\nprint-fen\n";
    Child resumed = Spawn(data, root_ / "resume.txt", true);
    int status = 0;
    const std::string lines = Finish(resumed, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
    const std::vector<std::string> expected = ExpectedPositions();
    // The newline makes the whole line match, so a move number 1 is not found in a 12.
    EXPECT_NE(lines.find("fen " + expected[stored] + "\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("fen " + expected[stored + 1] + "\n"), std::string::npos) << lines;
    EXPECT_EQ(StoredMoves(data), stored + 1);
}

TEST_F(KillTest, ATerminatedGameSavesBeforeItEnds) {
    const fs::path data = Fresh("term");
    Child child = Spawn(data, root_ / "play.txt", false);
    std::string seen = ReadUntilPlayed(child, 3);
    kill(child.pid, SIGTERM);
    int status = 0;
    // Reports read before the signal and after it are joined, since the count below needs them
    // all.
    seen += Finish(child, &status);
    // False if the signal itself had ended the process; SIGTERM can be handled, unlike SIGKILL, so
    // a normal exit is required.
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // An exact match, with no allowance for one unreported move as after SIGKILL.
    EXPECT_EQ(StoredMoves(data), Count(seen, "played ")) << seen;
}

TEST_F(KillTest, AGameKilledRightAfterMateIsNotOfferedAgain) {
    const fs::path data = Fresh("mate");
    std::ofstream(root_ / "mate.txt")
        << "play f2 f3\nwait 0.35\nplay e7 e5\nwait 0.35\nplay g2 g4\nwait 0.35\nplay d8 h4\n"
           "wait 5\n";
    Child victim = Spawn(data, root_ / "mate.txt", false);
    ReadUntilPlayed(victim, 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(victim.pid, SIGKILL);
    Finish(victim);
    // The record is read directly, since StoredMoves gives -1 both for no game and for one that
    // cannot be resumed.
    platform::PreferenceStore store(data / "preferences.json");
    std::unique_ptr<GameData> record =
        SerializerManager::Deserialize<GameData>(store.getString("GameData"));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->CanRestore) << "the mated game is stored as ended";

    std::ofstream(root_ / "look.txt") << "print-fen\n";
    // Started with --resume all the same: with nothing to resume, the board must show the starting
    // position.
    Child relaunched = Spawn(data, root_ / "look.txt", true);
    const std::string lines = Finish(relaunched);
    EXPECT_NE(lines.find(std::string("fen ") + ChessMng::DefaultPos + "\n"), std::string::npos)
        << lines;
}
