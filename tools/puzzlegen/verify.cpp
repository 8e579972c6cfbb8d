// Checks every level file of a folder against the puzzle rules, with the game's own rules
// engine and with stockfish. Exit code 0 when all pass, 1 on a fault, 77 without stockfish.
//   puzzleverify LEVEL_FOLDER
// The training library:
//   puzzleverify --export FILE [--library IN]   writes the library with its themes worked out
//                                               again (IN: the shipped one beside the program)
//   puzzleverify --training IN                  the rules' checks, without stockfish
//   puzzleverify --resample IN COUNT            COUNT evenly spread puzzles solved again by
//                                               stockfish at the generator's effort
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "LevelCheck.h"
#include "TrainingLibrary.h"
#include "TrainingThemes.h"

namespace {

// The rules a shipped library must meet beyond each puzzle's own.
constexpr size_t kMinPuzzles = 3000;
// A theme adds to this number only once it has kMinPerTheme puzzles; rarer themes are printed with
// their counts but add nothing.
constexpr size_t kMinThemes = 15;
constexpr int kMinPerTheme = 30;

// Reads in binary so the text holds the file's exact bytes, which CheckTraining later compares
// with a fresh export. A file that cannot be opened sets ok to false; an empty one still counts as
// read and gives an empty string.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ok = static_cast<bool>(file);
    return text.str();
}

// Prints the reason for a failure itself, so callers only have to return their exit code. The raw
// text is handed out only after the parse has succeeded.
bool LoadLibrary(const std::filesystem::path& path, puzzles::TrainingLibrary& library,
                 std::string* text = nullptr) {
    bool ok = false;
    const std::string content = ReadFile(path, ok);
    if (!ok) {
        std::cout << "cannot read " << path << "\n";
        return false;
    }
    std::string fault;
    if (!puzzles::ParseLibrary(content, library, fault)) {
        std::cout << path << ": " << fault << "\n";
        return false;
    }
    if (text) *text = content;
    return true;
}

int CheckTraining(const std::filesystem::path& path) {
    puzzles::TrainingLibrary library;
    std::string text;
    if (!LoadLibrary(path, library, &text)) return 1;
    int faults = 0;
    std::map<std::string, int> perTheme;
    for (const auto& puzzle : library.puzzles) {
        const std::string fault = puzzles::PuzzleFault(puzzle);
        if (!fault.empty()) {
            // The count goes up for every faulty puzzle, but only the first 20 are printed, so the
            // total on the last line can be higher than the number of lines above it.
            if (++faults <= 20) std::cout << puzzle.id << ": " << fault << "\n";
        }
        for (const auto& theme : puzzle.themes) ++perTheme[theme];
    }
    size_t themes = 0;
    for (const auto& [theme, count] : perTheme) {
        std::cout << theme << " " << count << "\n";
        // The comparison adds 1 or 0: a theme with 30 puzzles counts, one with 29 does not.
        themes += count >= kMinPerTheme;
    }
    if (library.puzzles.size() < kMinPuzzles) {
        std::cout << "only " << library.puzzles.size() << " puzzles\n";
        ++faults;
    }
    if (themes < kMinThemes) {
        std::cout << "only " << themes << " themes with " << kMinPerTheme << " puzzles\n";
        ++faults;
    }
    // Runs only when nothing else was wrong. Working the themes out again and writing the library
    // must give back the file byte for byte, so a stored theme that no longer matches the rules
    // shows up here.
    if (faults == 0 && puzzles::LibraryText(puzzles::Retagged(library)) != text) {
        std::cout << "the file differs from its export\n";
        ++faults;
    }
    std::cout << library.puzzles.size() << " puzzles, " << faults << " faults\n";
    return faults == 0 ? 0 : 1;
}

// The input is read and parsed completely before the output is opened, so both may be the same
// file, and an input that does not parse leaves the output untouched.
int Export(const std::filesystem::path& in, const std::filesystem::path& out) {
    puzzles::TrainingLibrary library;
    if (!LoadLibrary(in, library)) return 1;
    std::ofstream file(out, std::ios::binary);
    file << puzzles::LibraryText(puzzles::Retagged(library));
    if (!file) {
        std::cout << "cannot write " << out << "\n";
        return 1;
    }
    std::cout << "wrote " << library.puzzles.size() << " puzzles to " << out << "\n";
    return 0;
}

int Resample(const std::filesystem::path& in, int count) {
    const std::string program = uci_tools::UciPipe::FindStockfish();
    if (program.empty()) {
        std::cout << "stockfish is not installed: the sample is not checked\n";
        return 77;
    }
    puzzles::TrainingLibrary library;
    // A count below 1 must stop here because it is the divisor below. An empty library would run
    // no check at all and then pass.
    if (!LoadLibrary(in, library) || library.puzzles.empty() || count < 1) return 1;
    uci_tools::UciPipe stockfish(program, puzzles::VerifyEffort::Engine());
    int faults = 0;
    // The step is rounded down, so the sample can be larger than asked: 3000 puzzles and a count
    // of 700 give step 4, start 2 and 750 puzzles. A count above the library's size gives step 1,
    // which takes every puzzle.
    const size_t step = std::max<size_t>(1, library.puzzles.size() / count);
    for (size_t i = step / 2; i < library.puzzles.size(); i += step) {
        const auto& puzzle = library.puzzles[i];
        // Only the position and the first move go in; the line that comes back must then equal the
        // stored one move for move.
        const auto verdict = puzzles::VerifyCandidate(puzzle.fen, puzzle.moves.front(), stockfish);
        std::cout << puzzle.id << ": ";
        if (!verdict.ok) {
            std::cout << verdict.reason << "\n";
            ++faults;
        } else if (verdict.puzzle.moves != puzzle.moves) {
            std::cout << "stockfish's line differs\n";
            ++faults;
        } else {
            std::cout << "ok\n";
        }
    }
    return faults == 0 ? 0 : 1;
}

int CheckLevels(const std::filesystem::path& folder) {
    const std::string program = uci_tools::UciPipe::FindStockfish();
    if (program.empty()) {
        std::cout << "stockfish is not installed: the levels are not checked\n";
        return 77;
    }
    uci_tools::UciPipe stockfish(program, uci_tools::RepeatableStockfish);
    int faults = 0;
    for (const int n : puzzles::LevelPlan::FileNumbers()) {
        const std::filesystem::path path = folder / (std::to_string(n) + ".txt");
        bool ok = false;
        const std::string text = ReadFile(path, ok);
        // An unreadable file becomes a report with one fault, so it is printed and counted like a
        // level that breaks the rules.
        const auto report =
            ok ? puzzles::CheckLevel(n, text, &stockfish) : puzzles::LevelReport{{"missing"}, ""};
        std::cout << n << ".txt mate in " << puzzles::LevelPlan::MovesFor(n) << ": ";
        if (report.faults.empty()) {
            std::cout << "ok, key " << report.keyMove << "\n";
            continue;
        }
        // Counts files, not single faults: a level with three faults adds 1.
        ++faults;
        for (const std::string& fault : report.faults) std::cout << fault << "; ";
        std::cout << "\n";
    }
    std::cout << (faults == 0 ? "all level files pass" : std::to_string(faults) + " faulty")
              << "\n";
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--export" && (argc == 3 || (argc == 5 && std::string(argv[3]) == "--library"))) {
        // The path follows argv[0]: "bin/puzzleverify" gives "bin/resources/Training/puzzles.tsv".
        // A bare program name has no parent folder, so the path is then relative to the working
        // folder.
        const std::filesystem::path shipped =
            std::filesystem::path(argv[0]).parent_path() / "resources/Training/puzzles.tsv";
        return Export(argc == 5 ? argv[4] : shipped, argv[2]);
    }
    if (mode == "--training" && argc == 3) return CheckTraining(argv[2]);
    if (mode == "--resample" && argc == 4) return Resample(argv[2], std::atoi(argv[3]));
    // A single argument starting with "--" is not taken as a folder, so a mistyped option ends at
    // the usage text.
    if (argc == 2 && mode.rfind("--", 0) != 0) return CheckLevels(argv[1]);
    std::cerr << "usage: puzzleverify LEVEL_FOLDER | --export FILE [--library IN] | "
                 "--training IN | --resample IN COUNT\n";
    return 2;
}
