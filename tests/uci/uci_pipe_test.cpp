// The chess-uci program itself, driven through a pipe as a GUI would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The status is what pclose returns, not a bare exit code: 0 means a normal exit with code 0, and
// -1 stays when the pipe could not be opened.
struct EngineRun {
    std::string output;
    int status;
};

// popen gives a pipe in one direction, so the input comes from a file and the output is read here.
// The program meets the end of its input right after the last line.
EngineRun RunEngine(const std::string& input) {
    // The process id keeps test processes running side by side from sharing a file.
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("chess_uci_input_" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // shell opens it.
    std::ofstream(script) << input;
    const std::string command =
        std::string(CHESS_UCI_PATH) + " < " + script.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EngineRun run{"", -1};
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads to the end before pclose, so the program cannot block on a full pipe while it is being
    // waited for.
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) run.output.append(buffer, n);
    run.status = pclose(pipe);
    std::filesystem::remove(script);
    return run;
}

bool HasLine(const std::string& output, const std::string& line) {
    // The added newline lets the first line match too. A last line without a newline does not
    // count.
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

TEST(UciPipeTest, SessionAsAGuiDrivesIt) {
    const EngineRun run = RunEngine(
        "uci\n"
        "isready\n"
        "setoption name Level value 2\n"
        "ucinewgame\n"
        "position startpos moves e2e4 e7e5\n"
        "go depth 1\n"
        "go perft 2\n"
        "position fen 4k3/8/8/8/8/8/2Q5/4K3 b - - 0 1\n"
        "eval\n"
        "position startpos\n"
        "go depth 30\n"
        "stop\n"
        "d\n"
        "position fen not a fen\n"
        "quit\n");
    EXPECT_EQ(run.status, 0);
    for (const char* line : {"uciok", "readyok", "Nodes searched: 835", "Evaluation: -90.5",
                             "Fen: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}) {
        EXPECT_TRUE(HasLine(run.output, line)) << line << " in\n" << run.output;
    }
    EXPECT_NE(run.output.find("info depth 1 score cp "), std::string::npos);
    EXPECT_NE(run.output.find("info string error: "), std::string::npos);
    // The two searches print one move each; the perft between them must print none.
    size_t bestmoves = 0;
    for (size_t at = 0; (at = run.output.find("bestmove ", at)) != std::string::npos; ++at) {
        ++bestmoves;
    }
    EXPECT_EQ(bestmoves, 2u) << run.output;
}

// Quitting, or the GUI closing the pipe, during a search stops it first; the move still comes.
// A perft count that would run for hours ends the same way.
TEST(UciPipeTest, EndsCleanlyDuringASearch) {
    struct Case {
        const char* go;
        const char* printed;
    };
    const Case cases[] = {
        {"go depth 30\n", "bestmove "},
        {"go infinite\n", "bestmove "},
        {"go perft 12\n", "info string perft stopped"},
    };
    for (const Case& c : cases) {
        // The empty ending closes the input without a quit.
        for (const char* ending : {"quit\n", ""}) {
            const EngineRun run =
                RunEngine(std::string("setoption name Level value 5\n") + c.go + ending);
            EXPECT_EQ(run.status, 0) << c.go << ending;
            EXPECT_NE(run.output.find(c.printed), std::string::npos) << c.go << ending;
        }
    }
}

}  // namespace
