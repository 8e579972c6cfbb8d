// Checks every level file of a folder against the puzzle rules, with the game's own rules
// engine and with stockfish. Exit code 0 when all pass, 1 on a fault, 77 without stockfish.
//   puzzleverify LEVEL_FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LevelCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: puzzleverify LEVEL_FOLDER\n";
        return 2;
    }
    const std::string program = uci_tools::UciPipe::FindStockfish();
    if (program.empty()) {
        std::cout << "stockfish is not installed: the levels are not checked\n";
        return 77;
    }
    uci_tools::UciPipe stockfish(program, uci_tools::RepeatableStockfish);
    const std::filesystem::path folder = argv[1];
    int faults = 0;
    for (const int n : puzzles::LevelPlan::FileNumbers()) {
        const std::filesystem::path path = folder / (std::to_string(n) + ".txt");
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const auto report = file ? puzzles::CheckLevel(n, text.str(), &stockfish)
                                 : puzzles::LevelReport{{"missing"}, ""};
        std::cout << n << ".txt mate in " << puzzles::LevelPlan::MovesFor(n) << ": ";
        if (report.faults.empty()) {
            std::cout << "ok, key " << report.keyMove << "\n";
            continue;
        }
        ++faults;
        for (const std::string& fault : report.faults) std::cout << fault << "; ";
        std::cout << "\n";
    }
    std::cout << (faults == 0 ? "all level files pass" : std::to_string(faults) + " faulty")
              << "\n";
    return faults == 0 ? 0 : 1;
}
