// Per-move perft counts compared with stockfish's own on positions reached by random play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <unistd.h>

#include "Perft.h"
#include "RulesTestUtil.h"

namespace {

using Divide = std::map<std::string, uint64_t>;

// Debian installs it under /usr/games, which is not always on PATH.
std::string FindStockfish() {
    // An unset PATH gives a null pointer, and a std::string must not be built from one.
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/games";
    std::istringstream stream(dirs);
    for (std::string dir; std::getline(stream, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "stockfish";
        // An empty entry, as between two adjacent colons, would leave the bare relative name
        // "stockfish" and so look in the working directory.
        if (!dir.empty() && std::filesystem::exists(candidate)) return candidate.string();
    }
    return "";
}

// One stockfish run for every position: the divide lines of each "go perft" block in order.
std::vector<Divide> StockfishDivides(const std::string& program,
                                     const std::vector<std::string>& fens, int depth) {
    // The process id keeps test processes that run side by side from overwriting each other's
    // script.
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("rules_oracle_" + std::to_string(getpid()));
    {
        // The enclosing block closes this stream, which flushes the script before the shell opens
        // it as input.
        std::ofstream out(script);
        for (const std::string& fen : fens) {
            out << "position fen " << fen << "\ngo perft " << depth << "\n";
        }
        out << "quit\n";
    }
    std::vector<Divide> divides;
    const std::string command = "'" + program + "' < '" + script.string() + "' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        Divide current;
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::string text(line);
            // The total ends a block, so the moves gathered since the previous total belong to one
            // position.
            if (text.rfind("Nodes searched", 0) == 0) {
                divides.push_back(current);
                current.clear();
                continue;
            }
            const size_t colon = text.find(": ");
            // In "e2e4: 600" the colon is at 4, in a promotion such as "a7a8q: 600" at 5. The
            // first space must follow the colon, which drops lines whose earlier words are already
            // parted by a space.
            if (colon >= 4 && colon <= 5 && text.find(' ') == colon + 1) {
                current[text.substr(0, colon)] = std::stoull(text.substr(colon + 2));
            }
        }
        pclose(pipe);
    }
    std::filesystem::remove(script);
    return divides;
}

// The root move uses up one ply, so each entry is a count at depth - 1. The move is undone before
// the next is tried, as all of them start from the same position.
Divide OurDivide(ChessMng& chess, int depth) {
    Divide divide;
    for (const Move& move : chess.GetMove(true, -1)) {
        chess.ExecuteMove(move, false);
        divide[Uci(move)] = Perft(chess, depth - 1);
        chess.UndoMove();
    }
    return divide;
}

TEST(StockfishOracleTest, DividesMatchOnRandomPositions) {
    const std::string program = FindStockfish();
    if (program.empty()) GTEST_SKIP() << "stockfish is not installed";

    const char* starts[] = {
        ChessMng::DefaultPos,
        kKiwipete,
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "r3k2r/1P4P1/8/2pP4/8/8/p5p1/R3K2R w KQkq c6 0 1",
    };
    constexpr int kDepth = 3;
    std::vector<std::string> fens;
    // The seed is fixed and the engine's output is set by the standard, so with the same move
    // order each run reaches the same positions.
    std::mt19937 random(2024);
    for (const char* start : starts) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(start));
        fens.push_back(chess.GenerateFEN());
        for (int ply = 1; ply <= 40; ++ply) {
            const std::vector<Move> moves = chess.GetMove(true, -1);
            if (moves.empty()) break;
            chess.ExecuteMove(moves[random() % moves.size()], true);
            // Plies 8, 16, 24, 32 and 40 are sampled; with the start that makes at most six
            // positions for each walk, fewer when the game ends early.
            if (ply % 8 == 0) fens.push_back(chess.GenerateFEN());
        }
    }

    const std::vector<Divide> expected = StockfishDivides(program, fens, kDepth);
    // Answers are matched to positions by index, so a missing block would shift all the later
    // ones; the test stops here instead.
    ASSERT_EQ(expected.size(), fens.size()) << "stockfish did not answer every position";
    for (size_t i = 0; i < fens.size(); ++i) {
        ChessMng chess;
        ASSERT_TRUE(chess.GameStart(fens[i]));
        EXPECT_EQ(OurDivide(chess, kDepth), expected[i]) << fens[i];
    }
}

}  // namespace
