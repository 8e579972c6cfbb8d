// Measures the computer's levels from outside, over UCI, against stockfish:
//   strength match --engine PATH    each level against stockfish at a few UCI_Elo settings
//   strength endgames --engine PATH each level from Hard up mates a lone king
// Options: --jobs N (games at once, 6), --plies N (match adjudication, 160), --movetime MS
// (stockfish's time a move in matches, 100), --rounds N (each opening and colour this many
// times, 2: stockfish's weakened play varies from game to game), --levels 1,2,.. , --elos
// 1350,.. (every level against these), --count N (endgame positions per material, 20), --seed N
// (21), --openings N (the first N openings only), --strong-movetime MS (levels 6 and up think
// this long instead of the game's time).
// Levels 6 and up are the game's Stockfish levels: give Stockfish as --engine; it plays with the
// game's settings for that level (its Elo limit and move time) against the UCI_Elo settings
// around the level's label.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Elo.h"
#include "Endgames.h"
#include "Game.h"
#include "UciPipe.h"
#include "engine/StrongLevels.h"
#include "engine/StrongPlayer.h"
#include "rules/ChessMng.h"

namespace {

using strength::GameRecord;
using uci_tools::UciPipe;

const char* const LevelNames[] = {"Easy",     "Middle",   "Hard",     "Advanced", "Expert",
                                  "Elo 1800", "Elo 2000", "Elo 2200", "Elo 2500", "Maximum"};
// Names are looked up with level - 1, so level 1 is "Easy". A new level without a name here stops
// the build instead of reading past the array.
static_assert(std::size(LevelNames) == engine::LastLevel);

// Openings of every common kind, as coordinate moves from the start.
const char* const Openings[] = {
    "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",           "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5",
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6", "e2e4 c7c5 b1c3 b8c6 g2g3",
    "e2e4 e7e6 d2d4 d7d5 b1c3 g8f6",           "e2e4 c7c6 d2d4 d7d5 e4e5 c8f5",
    "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5",           "e2e4 g8f6 e4e5 f6d5 d2d4 d7d6",
    "e2e4 d7d6 d2d4 g8f6 b1c3 g7g6",           "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6",
    "d2d4 d7d5 c2c4 d5c4 g1f3 g8f6",           "d2d4 d7d5 c2c4 c7c6 g1f3 g8f6",
    "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6", "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4",
    "d2d4 g8f6 c2c4 e7e6 g1f3 b7b6",           "d2d4 f7f5 g2g3 g8f6 f1g2 e7e6",
    "c2c4 e7e5 b1c3 g8f6 g1f3 b8c6",           "g1f3 d7d5 g2g3 g8f6 f1g2 e7e6",
    "e2e4 e7e5 f2f4 e5f4 g1f3 g7g5",           "e2e4 e7e5 g1f3 g8f6 f3e5 d7d6 e5f3 f6e4",
};

// Defaults hold unless Parse overwrites them. An empty levels or elos list means that the mode
// picks its own.
struct Options {
    std::string mode;
    std::string engine;
    // The search runs when an Options is built, before Parse, so --stockfish replaces its result.
    // An empty string means none was found, which main tests after parsing.
    std::string stockfish = UciPipe::FindStockfish();
    int jobs = 6;
    int plies = 160;
    int movetime = 100;
    int rounds = 2;
    int count = 20;
    // 0 plays all the openings.
    int openings = 0;
    // 0 keeps the game's own go command for the strong levels.
    int strongMovetime = 0;
    uint32_t seed = 21;
    std::vector<int> levels;
    std::vector<int> elos;
};

// "1,2,5" gives 1, 2 and 5. An item that is not a number becomes 0, and an empty text gives an
// empty list, which the callers read as "use the defaults".
std::vector<int> NumberList(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');)
        numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

// False makes main print the usage: no mode, an unknown key, a mode other than the two, or no
// --engine.
bool Parse(int argc, char** argv, Options& options) {
    if (argc < 2) return false;
    options.mode = argv[1];
    // Options come in pairs after the mode, so key and value are read together and the index moves
    // by two.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--engine")
            options.engine = value;
        else if (key == "--stockfish")
            options.stockfish = value;
        else if (key == "--jobs")
            options.jobs = std::clamp(std::atoi(value.c_str()), 1, 6);
        else if (key == "--plies")
            options.plies = std::atoi(value.c_str());
        else if (key == "--movetime")
            options.movetime = std::atoi(value.c_str());
        else if (key == "--rounds")
            options.rounds = std::max(1, std::atoi(value.c_str()));
        else if (key == "--count")
            options.count = std::atoi(value.c_str());
        else if (key == "--strong-movetime")
            options.strongMovetime = std::atoi(value.c_str());
        else if (key == "--openings")
            options.openings = std::atoi(value.c_str());
        else if (key == "--seed")
            options.seed = static_cast<uint32_t>(std::atoll(value.c_str()));
        else if (key == "--levels")
            options.levels = NumberList(value);
        else if (key == "--elos")
            options.elos = NumberList(value);
        else
            return false;
    }
    return (options.mode == "match" || options.mode == "endgames") && !options.engine.empty();
}

// Runs the jobs on `workers` threads; each thread keeps its own pair of programs.
void RunJobs(int count, int workers, const Options& options,
             const std::function<void(int job, UciPipe& engine, UciPipe& stockfish)>& run) {
    // The workers share this counter. Each takes the next index in one atomic step, so no job runs
    // twice and a slow game holds up only its own thread.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // Both programs live as long as the thread and serve many jobs, so an option set for
            // one job is still set in the next. The run function therefore has to set every option
            // it depends on each time.
            UciPipe engine(options.engine, {});
            UciPipe stockfish(options.stockfish, uci_tools::RepeatableStockfish);
            if (!engine.ok() || !stockfish.ok()) {
                std::fprintf(stderr, "cannot start %s or %s\n", options.engine.c_str(),
                             options.stockfish.c_str());
                return;
            }
            for (int job; (job = next++) < count;) run(job, engine, stockfish);
        });
    }
    // The threads hold references to this function's locals and to the caller's run function, so
    // they must be joined before returning. After this the callers read the results without a
    // lock.
    for (std::thread& thread : threads) thread.join();
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The settings around each level's strength; the two lowest levels lose to the weakest one
// anyway.
std::vector<int> ElosFor(int level, const Options& options) {
    // An explicit --elos list applies to every level, strong ones included.
    if (!options.elos.empty()) return options.elos;
    if (engine::IsStrongLevel(level)) {
        // A limited level is bracketed 150 points either way: 2000 gives 1850 and 2150. A value of
        // 0 or less stands for a level without a limit, which meets the single setting 2850.
        const int elo = engine::StrongElo(level);
        return elo > 0 ? std::vector<int>{elo - 150, elo + 150} : std::vector<int>{2850};
    }
    if (level <= 2) return {1350};
    if (level == 3) return {1350, 1600};
    return {1350, 1600, 1850};
}

// Clamped to the table's 20 entries: --openings 5 plays the first five, while 50 or 0 plays all of
// them.
int OpeningCount(const Options& options) {
    const int all = static_cast<int>(std::size(Openings));
    return options.openings > 0 ? std::min(options.openings, all) : all;
}

// One scheduled game and its result. The first four fields are fixed before the threads start; the
// record is filled in by the one worker that plays the game.
struct MatchGame {
    int level;
    int elo;
    int opening;
    bool engineWhite;
    GameRecord record;
};

int Match(const Options& options) {
    const std::vector<int> levels =
        options.levels.empty() ? std::vector<int>{1, 2, 3, 4, 5} : options.levels;
    // The whole schedule is built first. With the defaults, the five levels have 1, 1, 2, 3 and 3
    // settings, each played over 20 openings, 2 rounds and 2 colours: 10 x 80 = 800 games.
    std::vector<MatchGame> games;
    for (const int level : levels) {
        for (const int elo : ElosFor(level, options)) {
            for (int opening = 0; opening < OpeningCount(options); ++opening) {
                for (int round = 0; round < options.rounds; ++round) {
                    for (const bool white : {true, false})
                        games.push_back({level, elo, opening, white, {}});
                }
            }
        }
    }
    // Guards the done counter and keeps the progress lines whole and in counting order.
    std::mutex printing;
    int done = 0;
    const std::string stockfishGo = "go movetime " + std::to_string(options.movetime);
    RunJobs(static_cast<int>(games.size()), options.jobs, options,
            [&](int job, UciPipe& engine, UciPipe& stockfish) {
                // A reference into the shared vector is fine without a lock: the vector does not
                // grow while the threads run, and each index belongs to one worker.
                MatchGame& game = games[job];
                std::string ourGo = "go";
                if (engine::IsStrongLevel(game.level)) {
                    const int elo = engine::StrongElo(game.level);
                    // Sent as "false" too, not just left out: the same process may have played a
                    // limited level in an earlier job, and that limit would otherwise carry over
                    // to a level without one.
                    engine.SetOption("UCI_LimitStrength", elo > 0 ? "true" : "false");
                    if (elo > 0) engine.SetOption("UCI_Elo", std::to_string(elo));
                    // The game's move time, or the opponent's when a match gives one.
                    ourGo = options.strongMovetime > 0
                                ? "go movetime " + std::to_string(options.strongMovetime)
                                : engine::StrongPlayer::GoCommand(std::nullopt);
                } else {
                    // The lower levels are chosen by the engine's own option and get a plain "go",
                    // with no time or node limit from here.
                    engine.SetOption("Level", std::to_string(game.level));
                }
                // Set again for each game because one stockfish process meets different Elo
                // settings in turn.
                stockfish.SetOption("UCI_LimitStrength", "true");
                stockfish.SetOption("UCI_Elo", std::to_string(game.elo));
                const strength::Side ours{&engine, ourGo}, theirs{&stockfish, stockfishGo};
                // PlayGame takes White first, so the colours are swapped here by exchanging the
                // two sides; the opening moves are the same for both colours.
                game.record =
                    strength::PlayGame(ChessMng::DefaultPos, Words(Openings[game.opening]),
                                       game.engineWhite ? ours : theirs,
                                       game.engineWhite ? theirs : ours, options.plies);
                // Taken only after the game is over, so the games themselves run side by side and
                // just the reporting waits.
                const std::lock_guard lock(printing);
                // The record scores for White. For an engine playing Black, 0 becomes 1 and a draw
                // stays 0.5.
                const double score =
                    game.engineWhite ? game.record.whiteScore : 1 - game.record.whiteScore;
                std::fprintf(stderr,
                             "[%d/%zu] %s vs %d, opening %d, %s: %s after %d plies, scored %.1f\n",
                             ++done, games.size(), LevelNames[game.level - 1], game.elo,
                             game.opening + 1, game.engineWhite ? "white" : "black",
                             game.record.end.c_str(), game.record.plies, score);
            });
    std::printf(
        "Stockfish 15.1 UCI_LimitStrength Elo, %d openings x both colours x %d, stockfish "
        "%d ms a move, adjudicated at %d plies\n",
        OpeningCount(options), options.rounds, options.movetime, options.plies);
    std::printf("%-9s %-14s %6s %5s %5s %5s %7s %6s  %s\n", "level", "Elo (95%)", "games", "won",
                "drawn", "lost", "faults", "thrown", "score per setting");
    int faults = 0;
    for (const int level : levels) {
        std::vector<strength::GameScore> scores;
        int won = 0, drawn = 0, lost = 0, faulty = 0, thrown = 0;
        // For each UCI_Elo setting, the points scored and the games played; the map keeps the
        // settings in rising order for the table.
        std::map<int, std::pair<double, int>> perElo;
        for (const MatchGame& game : games) {
            if (game.level != level) continue;
            const double score =
                game.engineWhite ? game.record.whiteScore : 1 - game.record.whiteScore;
            // The opponent's UCI_Elo setting serves as its rating, so the resulting performance is
            // on that scale.
            scores.push_back({static_cast<double>(game.elo), score});
            (score == 1 ? won : score == 0 ? lost : drawn)++;
            // A draw by the rules while this level was a rook or more ahead.
            const int ahead =
                game.engineWhite ? game.record.finalBalance : -game.record.finalBalance;
            // The balance is White minus Black, hence the sign change above: a final balance of -5
            // with the engine as Black means it was 5 ahead. Draws given by adjudication are left
            // out.
            if (score == 0.5 && game.record.end != "adjudicated" && ahead >= 5) ++thrown;
            // A fault is one of this level's: stockfish never gives a bad move.
            if (game.record.fault && score == 0) ++faulty;
            perElo[game.elo].first += score;
            perElo[game.elo].second += 1;
        }
        faults += faulty;
        const strength::Performance performance = strength::PerformanceRating(scores);
        char elo[32];
        // With every game lost or won there is only a bound, printed with "<" or ">" and without
        // an error margin.
        if (performance.below || performance.above) {
            std::snprintf(elo, sizeof elo, "%s %.0f", performance.below ? "<" : ">",
                          performance.elo);
        } else {
            std::snprintf(elo, sizeof elo, "%.0f +/- %.0f", performance.elo, performance.error);
        }
        std::string perSetting;
        for (const auto& [setting, total] : perElo) {
            char part[48];
            // Builds a list such as "1350: 62.5/80, 1600: 41.0/80", points before games, with a
            // comma before each part but the first.
            std::snprintf(part, sizeof part, "%s%d: %.1f/%d", perSetting.empty() ? "" : ", ",
                          setting, total.first, total.second);
            perSetting += part;
        }
        std::printf("%-9s %-14s %6d %5d %5d %5d %7d %6d  %s\n", LevelNames[level - 1], elo,
                    performance.games, won, drawn, lost, faulty, thrown, perSetting.c_str());
    }
    // The exit code depends on bad moves alone; a low rating does not make the run fail.
    return faults == 0 ? 0 : 1;
}

// One position for one level to win. The pieces are kept beside the FEN so that the table can
// group the results by material.
struct EndgameJob {
    int level;
    std::string pieces;
    std::string fen;
    strength::MateRecord record;
};

int Endgames(const Options& options) {
    const std::vector<int> levels =
        options.levels.empty() ? std::vector<int>{3, 4, 5} : options.levels;
    std::vector<EndgameJob> jobs;
    for (const int level : levels) {
        for (const std::string pieces : {"Q", "R", "BB"}) {
            if (pieces == "BB" && level < 5) continue;  // two bishops are asked of Expert only
            // The seed is the same for every level, so all levels get identical positions for a
            // material and their rows can be compared. With the defaults, levels 3 and 4 have 40
            // positions each and level 5 has 60.
            for (const std::string& fen :
                 strength::RandomEndgames(pieces, options.count, options.seed)) {
                jobs.push_back({level, pieces, fen, {}});
            }
        }
    }
    std::mutex printing;
    RunJobs(static_cast<int>(jobs.size()), options.jobs, options,
            [&](int index, UciPipe& engine, UciPipe& stockfish) {
                EndgameJob& job = jobs[index];
                engine.SetOption("Level", std::to_string(job.level));
                // The defender plays at full strength. Its limit is in nodes rather than time, so
                // the number of parallel jobs does not change how much it searches.
                stockfish.SetOption("UCI_LimitStrength", "false");
                job.record =
                    strength::PlayEndgame(job.fen, {&engine, "go"}, {&stockfish, "go nodes 20000"});
                const std::lock_guard lock(printing);
                std::fprintf(stderr, "%s K%sK %s: %s in %d moves\n", LevelNames[job.level - 1],
                             job.pieces.c_str(), job.fen.c_str(), job.record.end.c_str(),
                             job.record.moves);
            });
    // The node count is written here and again in the defender's go command above; change both
    // together or the heading no longer tells what was played.
    std::printf("Lone-king endings against stockfish (%d nodes a move), seed %u\n", 20000,
                options.seed);
    std::printf("%-9s %-8s %14s %15s\n", "level", "material", "mates/positions", "average moves");
    bool all = true;
    for (const int level : levels) {
        for (const std::string pieces : {"Q", "R", "BB"}) {
            int mates = 0, positions = 0, moves = 0;
            for (const EndgameJob& job : jobs) {
                if (job.level != level || job.pieces != pieces) continue;
                ++positions;
                // Positions without a mate count in the total but not in the average: mates in 10
                // and 14 moves and one failure give 2/3 and 12.0.
                if (!job.record.mated) continue;
                ++mates;
                moves += job.record.moves;
            }
            // Drops the rows that were not scheduled, such as two bishops below level 5, which
            // would otherwise show 0/0.
            if (positions == 0) continue;
            // One position without a mate, at any level and material, makes the whole run return
            // 1.
            all = all && mates == positions;
            std::printf("%-9s %-8s %8d/%-6d %15.1f\n", LevelNames[level - 1],
                        ("K" + pieces + "K").c_str(), mates, positions,
                        mates ? static_cast<double>(moves) / mates : 0.0);
        }
    }
    // Lists each failed position with its FEN and the way it ended, so that it can be played again
    // by itself.
    for (const EndgameJob& job : jobs) {
        if (!job.record.mated)
            std::printf("not mated: %s K%sK %s (%s)\n", LevelNames[job.level - 1],
                        job.pieces.c_str(), job.fen.c_str(), job.record.end.c_str());
    }
    return all ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: strength match|endgames --engine PATH [--stockfish PATH] [--jobs N] "
                     "[--plies N] [--movetime MS] [--levels 1,2,..] [--elos 1350,..] [--count N] "
                     "[--seed N]\n");
        return 2;
    }
    // Has to come after Parse, since --stockfish may supply the path that the search did not find.
    // Both setup errors return 2, apart from the 1 that stands for a failed measurement.
    if (options.stockfish.empty()) {
        std::fprintf(stderr, "no stockfish found (PATH, /usr/games)\n");
        return 2;
    }
    // Parse lets only two modes through, so whatever is not "match" is "endgames" here.
    return options.mode == "match" ? Match(options) : Endgames(options);
}
