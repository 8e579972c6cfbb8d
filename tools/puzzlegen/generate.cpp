// Finds mate-in-N puzzles in games stockfish plays against itself from random openings and
// writes the level files. Seeded: the same seed and thread count give the same files.
//   puzzlegen OUT_FOLDER [--seed S] [--threads T] [--max-games G] [--notes FILE]
// Or mines training puzzles into a raw file (games already in it are skipped):
//   puzzlegen --mine RAW_FILE --games FIRST LAST [--seed S] [--threads T]
// And writes the training library from such a file:
//   puzzlegen --library RAW_FILE OUT_FILE
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LevelCheck.h"
#include "Mirror.h"
#include "PuzzleLine.h"
#include "TrainingLibrary.h"
#include "TrainingMiner.h"

namespace {

using puzzles::LevelPlan;

// A puzzle that has passed CheckPuzzle. The length and the difficulty decide which level file it
// can become; game and ply are kept for the notes.
struct Candidate {
    int moves = 0;
    std::string fen;  // White to move, fullmove 1
    std::string key;
    int game = 0;
    int ply = 0;
    int difficulty = 0;
};

// The thread count also sets the batch size and which games share an engine process, so it belongs
// with the seed when a run is to be repeated.
struct Options {
    std::string out;
    std::string notes;
    uint32_t seed = 20261224;
    int threads = 3;
    int maxGames = 4000;
};

// How many checking moves White has: the more there are, the more a solver must weigh.
int Difficulty(const std::string& fen, const std::string& key) {
    ChessMng chess;
    chess.GameStart(fen);
    int checks = 0;
    bool keyChecks = false;
    for (const Move& move : chess.GetMove(true, -1)) {
        chess.ExecuteMove(move, false);
        // After the move, Turn is the opponent, so this asks whether the move gives check.
        const bool check = chess.CheckKingAttacked(chess.Turn);
        chess.UndoMove();
        checks += check;
        if (uci_tools::UciText(move) == key) keyChecks = check;
    }
    // A key move that does not check is harder to spot and adds 10: with three checking moves
    // available, a quiet key scores 13 and a checking one 3.
    return checks + (keyChecks ? 0 : 10);
}

// The shortest forced mate of the side to move, up to three moves; 0 when there is none.
int ShortestMate(const std::string& fen) {
    ChessMng chess;
    chess.GameStart(fen);
    puzzles::MateSolver solver(chess);
    // Lengths are tried in rising order, so the first hit is the shortest mate, and the costly
    // three-move search runs only when the shorter ones fail.
    for (int moves = 1; moves <= 3; ++moves) {
        if (solver.ForcesMate(moves)) return moves;
    }
    return 0;
}

std::string Placement(const Candidate& candidate) {
    // The first FEN field alone identifies a puzzle, so the same pieces with other castling rights
    // count as a repeat.
    return candidate.fen.substr(0, candidate.fen.find(' '));
}

// Plays one game and returns the puzzles found in it, at most one per length.
std::vector<Candidate> PlayGame(int game, uint32_t seed, uci_tools::UciPipe& stockfish) {
    std::mt19937 random(seed * 7919u + static_cast<uint32_t>(game));
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    stockfish.NewGame();
    const int openingPlies = 2 + static_cast<int>(random() % 9);
    std::vector<Candidate> found;
    std::set<int> lengths;
    for (int ply = 0; ply < 220 && !chess.GameOver(); ++ply) {
        const std::vector<Move> legal = chess.GetMove(true, -1);
        if (ply < openingPlies) {
            chess.ExecuteMove(legal[random() % legal.size()], false);
            continue;
        }
        const std::string fen = chess.GenerateFEN();
        const auto lines = stockfish.Analyse(fen, 3, 0, 20000);
        if (lines.empty()) break;
        if (ply >= openingPlies + 6 && lines[0].mate && *lines[0].mate > 0 && *lines[0].mate <= 3) {
            const std::string puzzle = puzzles::WhiteToMove(fen);
            const int moves = ShortestMate(puzzle);
            if (moves > 0 && !lengths.count(moves)) {
                const auto report = puzzles::CheckPuzzle(puzzle, moves, &stockfish);
                if (report.faults.empty()) {
                    lengths.insert(moves);
                    found.push_back({moves, puzzle, report.keyMove, game, ply,
                                     Difficulty(puzzle, report.keyMove)});
                }
            }
        }
        // Mostly the best move, sometimes a weaker one, now and then any move: the errors of
        // a weak player give both sides chances to mate.
        const uint32_t roll = random() % 100;
        std::string choice = lines[0].move;
        if (roll >= 94) {
            choice = uci_tools::UciText(legal[random() % legal.size()]);
        } else if (roll >= 64 && lines.size() > 1) {
            choice = lines[1 + random() % (lines.size() - 1)].move;
        }
        const auto move = puzzles::FindLegal(chess, choice);
        if (!move) break;
        chess.ExecuteMove(*move, false);
    }
    return found;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps over the value so that the loop does not read it as another argument. A missing
        // value gives an empty string, which std::stoi and std::stoul reject with an exception.
        auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(std::stoul(next()));
        } else if (arg == "--threads") {
            // At least one thread: the batch size is a multiple of this, and a batch of zero would
            // never advance the loop in Collect.
            options.threads = std::max(1, std::stoi(next()));
        } else if (arg == "--max-games") {
            options.maxGames = std::stoi(next());
        } else if (arg == "--notes") {
            options.notes = next();
        } else {
            // Anything not recognised is taken as the output folder, and the last one wins.
            options.out = arg;
        }
    }
    return options;
}

// Plays games in fixed batches, each game on its own engine state, and keeps the puzzles in
// game order, so the choice does not depend on which thread finished first.
std::map<int, std::vector<Candidate>> Collect(const Options& options,
                                              const std::map<int, int>& wanted) {
    const std::string program = uci_tools::UciPipe::FindStockfish();
    std::map<int, std::vector<Candidate>> buckets;
    std::set<std::string> seen;
    const int batch = options.threads * 4;
    auto full = [&]() {
        // Indexing creates missing buckets, so a length without puzzles shows up as an empty one.
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](const auto& w) { return (int)buckets[w.first].size() >= w.second; });
    };
    // The limits are tested between batches, so the last batch is played in full: with 3 threads
    // and a limit of 4000, batches of 12 end at 4008 games.
    for (int first = 0; first < options.maxGames && !full(); first += batch) {
        // Sized before the threads start. Each worker writes to its own slots and nothing else
        // shared is changed, so no lock is needed.
        std::vector<std::vector<Candidate>> results(batch);
        std::vector<std::thread> workers;
        for (int t = 0; t < options.threads; ++t) {
            // t is copied because the loop changes it; the rest is captured by reference and
            // outlives the workers, which are joined below.
            workers.emplace_back([&, t]() {
                // One process for each worker, since a UciPipe holds a single conversation and two
                // threads would mix up their answers.
                uci_tools::UciPipe stockfish(program, uci_tools::RepeatableStockfish);
                // Of 3 threads, the one with t = 1 plays games 1, 4, 7 and 10 of the batch. The
                // fixed split keeps the order of games within each process the same from run to
                // run.
                for (int g = t; g < batch; g += options.threads) {
                    results[g] = PlayGame(first + g, options.seed, stockfish);
                }
            });
        }
        for (std::thread& worker : workers) worker.join();
        // One puzzle per game, for the length that has the fewest of what it needs, so no
        // two levels show the same attack a move apart.
        for (const auto& game : results) {
            const Candidate* pick = nullptr;
            // Starting at 1 shuts out the lengths that already have what they need. With 15 of 30
            // mates in 1 and 8 of 32 mates in 2, the fills are 0.5 and 0.25, so the mate in 2 is
            // taken.
            double pickFill = 1;
            for (const Candidate& candidate : game) {
                const double fill =
                    double(buckets[candidate.moves].size()) / wanted.at(candidate.moves);
                if (fill < pickFill && !seen.count(Placement(candidate))) {
                    pick = &candidate;
                    pickFill = fill;
                }
            }
            if (!pick) continue;
            // Only the chosen placement is recorded; the game's other candidates are dropped and
            // may be picked if a later game reaches them.
            seen.insert(Placement(*pick));
            buckets[pick->moves].push_back(*pick);
        }
        std::cerr << "games " << first + batch << ":";
        for (const auto& [moves, count] : wanted) {
            std::cerr << " mate in " << moves << " " << buckets[moves].size() << "/" << count;
        }
        std::cerr << std::endl;
    }
    return buckets;
}

// Files of one length in order of difficulty; the challenge list takes evenly spread ones.
std::map<int, Candidate> Assign(std::map<int, std::vector<Candidate>>& buckets) {
    std::map<int, std::vector<int>> filesByMoves;
    for (const int n : LevelPlan::FileNumbers()) {
        filesByMoves[LevelPlan::MovesFor(n)].push_back(n);
    }
    std::map<int, Candidate> files;
    for (auto& [moves, bucket] : buckets) {
        // The stable sort keeps puzzles of equal difficulty in game order, so the files come out
        // the same on each run.
        std::stable_sort(bucket.begin(), bucket.end(),
                         [](const auto& a, const auto& b) { return a.difficulty < b.difficulty; });
        std::vector<int> mapFiles, listFiles;
        for (const int n : filesByMoves[moves]) (n < 100 ? mapFiles : listFiles).push_back(n);
        const size_t total = bucket.size();
        std::set<size_t> listPicks;
        for (size_t k = 0; k < listFiles.size() && total > 0; ++k) {
            // Takes the middle of each of the equal parts of the sorted bucket: 30 puzzles for 10
            // files give the indexes 1, 4, 7 and so on up to 28. With fewer puzzles than files
            // some indexes coincide and the set merges them. Without list files, as for mates in
            // 3, the loop does not run and nothing is divided by zero.
            listPicks.insert((2 * k + 1) * total / (2 * listFiles.size()));
        }
        size_t mapNext = 0, listNext = 0;
        for (size_t i = 0; i < total; ++i) {
            // Picked puzzles go to the challenge list and the rest fill the map files in rising
            // order, so later map levels are no easier by this measure. Once the map files are
            // used up, the remaining puzzles are left out; if the bucket is short, some files get
            // none.
            if (listPicks.count(i) && listNext < listFiles.size()) {
                files[listFiles[listNext++]] = bucket[i];
            } else if (mapNext < mapFiles.size()) {
                files[mapFiles[mapNext++]] = bucket[i];
            }
        }
    }
    return files;
}

std::string LevelText(int fileNumber, const std::string& fen) {
    ChessMng chess;
    chess.GameStart(fen);
    chess.HalfRound = 0;
    // Candidates carry fullmove number 1, but the game's move limit depends on the file number.
    // File 45, a mate in 3, is written with 43, the value CheckLevel expects.
    chess.Round = LevelPlan::FullmoveFor(fileNumber);
    return chess.GenerateFEN();
}

// The games 0..N-1 that all finished make the library, so an interrupted run still gives the
// same library as a complete one of N games.
int WriteLibrary(const std::string& rawFile, const std::string& outFile) {
    std::ifstream in(rawFile);
    if (!in) {
        std::cerr << "cannot read " << rawFile << "\n";
        return 1;
    }
    std::vector<puzzles::MinedPuzzle> mined;
    std::set<int> games;
    uint32_t seed = 0;
    for (std::string line; std::getline(in, line);) {
        puzzles::MinedPuzzle puzzle;
        if (line.rfind("G\t", 0) == 0) {
            games.insert(std::stoi(line.substr(2)));
        } else if (line.rfind("S\t", 0) == 0) {
            seed = static_cast<uint32_t>(std::stoul(line.substr(2)));
        } else if (puzzles::ParseRawLine(line, puzzle)) {
            mined.push_back(puzzle);
        }
    }
    int complete = 0;
    while (games.count(complete)) ++complete;
    const std::vector<std::string> comments = {
        "# Training puzzles: id, FEN before the opponent's move, moves (UCI, the opponent's "
        "first, the solver's last), rating, themes.",
        "# Written by puzzlegen --library from puzzlegen --mine, seed " + std::to_string(seed) +
            ", games 0 to " + std::to_string(complete - 1) +
            "; tools/puzzlegen/TRAINING.md gives the rules."};
    const puzzles::TrainingLibrary library = puzzles::BuildLibrary(mined, complete, comments);
    std::ofstream(outFile, std::ios::binary) << puzzles::LibraryText(library);
    std::cerr << "wrote " << library.puzzles.size() << " puzzles from " << complete << " games\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--mine") {
        puzzles::MineOptions mine;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string("0"); };
            if (arg == "--games") {
                mine.firstGame = std::stoi(next());
                mine.lastGame = std::stoi(next());
            } else if (arg == "--seed") {
                mine.seed = static_cast<uint32_t>(std::stoul(next()));
            } else if (arg == "--threads") {
                mine.threads = std::max(1, std::stoi(next()));
            } else {
                mine.rawFile = arg;
            }
        }
        if (mine.rawFile.empty() || uci_tools::UciPipe::FindStockfish().empty()) {
            std::cerr << "usage: puzzlegen --mine RAW_FILE --games FIRST LAST [--seed S] "
                         "[--threads T]; needs stockfish\n";
            return 2;
        }
        puzzles::MineGames(mine);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--library") return WriteLibrary(argv[2], argv[3]);
    const Options options = ParseOptions(argc, argv);
    if (options.out.empty() || uci_tools::UciPipe::FindStockfish().empty()) {
        std::cerr << "usage: puzzlegen OUT_FOLDER [--seed S] [--threads T] [--max-games G] "
                     "[--notes FILE]; needs stockfish\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::map<int, int> wanted;
    for (const int n : LevelPlan::FileNumbers()) ++wanted[LevelPlan::MovesFor(n)];
    auto buckets = Collect(options, wanted);
    const std::map<int, Candidate> files = Assign(buckets);

    std::ofstream notes;
    if (!options.notes.empty()) {
        notes.open(options.notes);
        notes << "# Level files\n\nWritten by puzzlegen with seed " << options.seed << " and "
              << options.threads
              << " threads: stockfish plays itself from random openings, choosing among its "
                 "three best lines, and a position in which the side to move mates by force "
                 "with one key move becomes a level (mirrored when Black mates). Game and ply "
                 "say where each was found.\n\n"
              << "| file | mate in | key | game | ply | level text |\n|---|---|---|---|---|---|\n";
    }
    int written = 0;
    for (const auto& [n, candidate] : files) {
        const std::string text = LevelText(n, candidate.fen);
        std::ofstream(options.out + "/" + std::to_string(n) + ".txt", std::ios::binary) << text;
        ++written;
        if (notes) {
            notes << "| " << n << " | " << candidate.moves << " | " << candidate.key << " | "
                  << candidate.game << " | " << candidate.ply << " | `" << text << "` |\n";
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << "wrote " << written << " of " << LevelPlan::FileNumbers().size()
              << " level files in " << seconds << " s (seed " << options.seed << ", "
              << options.threads << " threads)\n";
    return written == static_cast<int>(LevelPlan::FileNumbers().size()) ? 0 : 1;
}
