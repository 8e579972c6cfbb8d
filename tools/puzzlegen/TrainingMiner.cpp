/*
 * Plays games between two strength-limited engines and cuts puzzles from the moves where one side
 * goes wrong. MineGames hands game numbers to worker threads, each with its own stockfish process,
 * and MineGame searches every position of a game cheaply. When IsCandidate sees a jump in value,
 * VerifyCandidate searches again from the position before the mistake and follows the line for as
 * long as one move alone keeps the result. The findings are appended as text: an S line for the
 * seed, P lines for puzzles, and a G line once a game is finished, which lets a later run skip it.
 */
#include "TrainingMiner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "PuzzleLine.h"
#include "rules/ChessMng.h"

namespace puzzles {

namespace {

// Mates are stored as a distance from this number: mate in 3 is 99997, being mated in 2 is -99998.
// LineValue clamps centipawns to 25000 either way, so the two kinds of score can't overlap.
constexpr int kMate = 100000;
// The cheap pass: one search per game position, also the source of the players' moves.
constexpr int64_t kCheapNodes = 8000;
// Several lines are needed so that Strength::Pick has weaker moves to choose from and IsCandidate
// has a second value to compare.
constexpr int kCheapLines = 4;
// A position where the decided side is this far ahead for this many plies ends the game.
constexpr int kDecided = 1500;
// Counted on the absolute value, so the plies of both sides add to the same run, and one quieter
// ply starts it again.
constexpr int kDecidedPlies = 10;
constexpr int kMaxPlies = 200;
constexpr int kMaxChecksPerGame = 10;

using Lines = std::vector<uci_tools::AnalysisLine>;
using ByDepth = std::map<int, std::map<int, uci_tools::AnalysisLine>>;

// The newest report of each line.
Lines Newest(const ByDepth& byDepth) {
    // Depths come in rising order, so a deeper report overwrites a shallower one. If the search
    // stopped in the middle of an iteration, the later lines keep their report from the depth
    // before.
    std::map<int, uci_tools::AnalysisLine> newest;
    for (const auto& [depth, lines] : byDepth) {
        for (const auto& [pv, line] : lines) newest[pv] = line;
    }
    // Ordered by line number, so index 0 is the engine's first choice, which the callers rely on.
    Lines lines;
    for (const auto& [pv, line] : newest) lines.push_back(line);
    return lines;
}

// Mates pass as well, since their values lie far above the win threshold.
bool IsWin(int value) {
    return value >= VerifyEffort::kWin;
}
bool IsMate(int value) {
    return value > kMate / 2;
}
// Meaningful only when IsMate holds: 99997 gives 3.
int MateLength(int value) {
    return kMate - value;
}

// The depth from which the best move stays `move` to the end of the search.
int SteadyDepth(const ByDepth& byDepth, const std::string& move) {
    int steady = 0;
    for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it) {
        const auto first = it->second.find(1);
        if (first == it->second.end()) continue;
        if (first->second.move != move) break;
        steady = it->first;
    }
    return steady;
}

// The strength rule of stockfish's UCI_Elo, on a seeded generator: stockfish draws its own
// from the clock, which would make no game repeatable.
struct Strength {
    // Runs from 0 to 20. An elo of 1350 gives about 0.01 and 2850 about 18.5, so both ends of
    // MineGame's range are limited. The elo must lie above 1346.6, because a negative base with a
    // fractional exponent is not a number.
    double level = 20;
    explicit Strength(int elo)
        : level(std::clamp(std::pow((elo - 1346.6) / 143.4, 1 / 0.806), 0.0, 20.0)) {}
    bool limited() const { return level < 20; }
    // The iteration this strength chooses from: 1 for an elo of 1350, 19 for 2850.
    int depth() const { return 1 + static_cast<int>(level); }

    // Each line gets back part of its deficit plus a random push, and the highest sum wins, the
    // later line on a tie. At level 0 with lines worth 50 and 20, delta is 30; draws of 10 and 100
    // give pushes of 2 and 51, so the second move wins by 71 to 52. Expects at least one line,
    // best first.
    std::string Pick(const Lines& lines, std::mt19937& random) const {
        const double weakness = 120 - 2 * level;
        const int top = LineValue(lines.front());
        // Stockfish caps the spread at a middlegame pawn of its own scale, about 35 of these.
        const int delta = std::min(top - LineValue(lines.back()), 35);
        // Below any LineValue, so the first line is taken whatever it is worth.
        int bestScore = -2 * kMate;
        std::string best;
        for (const auto& line : lines) {
            const int value = LineValue(line);
            const int push = static_cast<int>(
                (weakness * (top - value) + delta * (random() % static_cast<int>(weakness))) / 128);
            if (value + push >= bestScore) {
                bestScore = value + push;
                best = line.move;
            }
        }
        return best;
    }
};

// The lines of the iteration the limited strength picks from (the deepest the cheap pass
// reached when that is shallower).
Lines LinesAtDepth(const ByDepth& byDepth, int depth) {
    // Steps back from the first depth beyond the wanted one, and further down while an iteration
    // holds a single line, so that there is a choice. If even the shallowest iteration is too
    // deep, that one is used. The map must not be empty.
    auto it = byDepth.upper_bound(depth);
    while (it != byDepth.begin()) {
        --it;
        if (it->second.size() >= 2 || it == byDepth.begin()) break;
    }
    Lines lines;
    for (const auto& [pv, line] : it->second) lines.push_back(line);
    return lines;
}

// The second line's value; a lone legal move has no rival, which counts as worse than any line.
int SecondValue(const Lines& lines) {
    // -200000 lies under every real value, so a lone line passes both the mate test and the margin
    // test in OnlyMove.
    return lines.size() > 1 ? LineValue(lines[1]) : -2 * kMate;
}

// Whether the best move alone keeps the result: for a mate, no other move mates within the
// `left` moves (on the mating move any mate solves); for a win, the margins of VerifyEffort.
bool OnlyMove(bool mate, int left, int best, int second) {
    // With 3 moves left, a rival that mates in 4 is no solution, but one that mates in 3 spoils
    // the puzzle.
    if (mate) return left == 1 || !IsMate(second) || MateLength(second) > left;
    // A best of 340 against 180 passes; 320 against 180 fails, since its lead of 140 is under the
    // margin.
    return IsWin(best) && second < VerifyEffort::kWin && best - second >= VerifyEffort::kMargin;
}

// The most material the solver gets ahead of `start` along stockfish's line after its last
// move (the line's first move), counted where the solver is to move so that no recapture is
// pending; -100 when the line shows none.
int SequelGain(ChessMng& chess, const std::vector<std::string>& line, bool solver, int start) {
    // Turns the material balance to the solver's side.
    const int sign = solver ? 1 : -1;
    int gain = -100;
    // Starts at 1 because line[0] already stands on the board. The moves are not taken back, so
    // the caller's position has moved on afterwards.
    for (size_t i = 1; i < line.size() && i <= 8; ++i) {
        const auto move = FindLegal(chess, line[i]);
        if (!move) break;
        chess.ExecuteMove(*move, false);
        if (chess.Turn == solver) gain = std::max(gain, sign * (Material(chess) - start));
    }
    return gain;
}

// After the opponent's move: worth the deep check? `before` is the mover's value before it.
bool IsCandidate(const Lines& lines, int before) {
    const int value = LineValue(lines[0]);
    const int second = SecondValue(lines);
    // A new mate counts only if the side had none before the opponent's move, otherwise the move
    // was no mistake.
    if (IsMate(value)) {
        return MateLength(value) <= VerifyEffort::kMaxSolverMoves && !IsMate(before) &&
               (MateLength(value) == 1 || !IsMate(second));
    }
    // Looser than the deep check, because the cheap values are rough: 150 is enough for a win
    // here. A side that goes from 20 to 260 with a second line of 90 passes, having gained 240 and
    // leading by 170.
    return IsWin(value + 50) && before <= 300 && value - before >= 200 && second < value - 100 &&
           second < 300;
}

}  // namespace

const uci_tools::UciOptions& VerifyEffort::Engine() {
    static const uci_tools::UciOptions kEngine = {{"Threads", "1"}, {"Hash", "64"}};
    return kEngine;
}

// The value is from the side to move. A mate count of 0 or below means that side is mated: -2
// becomes -99998, above -99999 for -1, so a longer defence ranks higher.
int LineValue(const uci_tools::AnalysisLine& line) {
    if (!line.mate) return std::clamp(line.centipawns, -kMate / 4, kMate / 4);
    if (*line.mate > 0) return kMate - *line.mate;
    return -kMate - *line.mate;
}

// Plays the opponent's move, then alternates a fresh deep search for the solver with the reply
// from the same line. The puzzle ends at mate, at the move limit, or before the first position
// with a second good move. Any other obstacle returns a reason and an empty puzzle.
Verdict VerifyCandidate(const std::string& fen, const std::string& opponentMove,
                        uci_tools::UciPipe& stockfish) {
    Verdict verdict;
    MinedPuzzle& puzzle = verdict.puzzle;
    puzzle.fen = fen;
    puzzle.moves = {opponentMove};
    ChessMng chess;
    if (!chess.GameStart(fen)) return {false, "bad position", {}};
    const auto first = FindLegal(chess, opponentMove);
    if (!first) return {false, "illegal opponent move", {}};
    chess.ExecuteMove(*first, false);
    // Both are read after the opponent's move, so a piece that move captured already counts as
    // lost and winning it back counts as gain.
    const bool solver = chess.Turn;
    const int startMaterial = Material(chess);
    // With a single legal move there is nothing to find.
    if (chess.GetMove(true, -1).size() < 2) return {false, "forced first move", {}};
    Lines lastLines;
    for (int step = 1; step <= VerifyEffort::kMaxSolverMoves; ++step) {
        stockfish.NewGame();
        // Two lines suffice: the best move and the rival it has to beat.
        const ByDepth byDepth = stockfish.AnalyseByDepth(
            chess.GenerateFEN(), 2, VerifyEffort::kDepth, VerifyEffort::kNodeCap);
        const Lines lines = Newest(byDepth);
        if (lines.empty()) return {false, "no analysis", {}};
        const int best = LineValue(lines[0]);
        const int second = SecondValue(lines);
        // The kind of puzzle is settled at the first step. A mate longer than the limit leaves
        // mateIn at 0, and the puzzle must then pass as a win of material.
        if (step == 1 && IsMate(best) && MateLength(best) <= VerifyEffort::kMaxSolverMoves) {
            puzzle.mateIn = MateLength(best);
        }
        // Mate in 3 leaves 2 at step 2. Without a mate the number means nothing, and OnlyMove
        // doesn't read it.
        const int left = puzzle.mateIn - step + 1;
        if (puzzle.mateIn > 0 && (!IsMate(best) || MateLength(best) != left)) {
            return {false, "mate got longer", {}};
        }
        if (!OnlyMove(puzzle.mateIn > 0, left, best, second)) {
            // A mate must stay unique to its end, while a material win may simply stop earlier.
            // The opponent's last reply is then taken back, on the board and in the list, so that
            // the line ends on a solver move and lastLines still fits the position.
            if (step == 1 || puzzle.mateIn > 0) return {false, "more than one winning move", {}};
            chess.UndoMove();
            puzzle.moves.pop_back();
            break;
        }
        const auto move = FindLegal(chess, lines[0].move);
        if (!move) return {false, "stockfish's move is not legal here", {}};
        // These three lists grow together, one entry per solver move.
        puzzle.depths.push_back(SteadyDepth(byDepth, lines[0].move));
        puzzle.best.push_back(best);
        puzzle.second.push_back(second);
        puzzle.moves.push_back(lines[0].move);
        chess.ExecuteMove(*move, false);
        lastLines = lines;
        // Leaves before a reply is added, which keeps the solver's move last.
        if (chess.GetMove(true, -1).empty() || step == VerifyEffort::kMaxSolverMoves) break;
        if (lines[0].pv.size() < 2) return {false, "no reply in the line", {}};
        const auto reply = FindLegal(chess, lines[0].pv[1]);
        if (!reply) return {false, "the reply is not legal", {}};
        puzzle.moves.push_back(lines[0].pv[1]);
        chess.ExecuteMove(*reply, false);
    }
    // lastLines is filled here, since step 1 either returns or stores its lines.
    puzzle.gain = SequelGain(chess, lastLines[0].pv, solver, startMaterial);
    if (puzzle.mateIn == 0 && puzzle.gain < 2) return {false, "no material won", {}};
    verdict.ok = true;
    return verdict;
}

std::vector<MinedPuzzle> MineGame(int game, uint32_t seed, uci_tools::UciPipe& stockfish,
                                  int* candidates) {
    // The generator depends only on the seed and the game number, so it doesn't matter which
    // worker plays the game. Every draw below is part of the sequence: adding or reordering one
    // changes the games.
    std::mt19937 random(seed * 1000003u + static_cast<uint32_t>(game));
    static constexpr int kStep = 150;
    // Eleven steps from 1350 to 2850.
    const int whiteElo = 1350 + kStep * static_cast<int>(random() % 11);
    const int blackElo = 1350 + kStep * static_cast<int>(random() % 11);
    // Four to ten random plies, so that games part early.
    const int openingPlies = 4 + static_cast<int>(random() % 7);
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    // Clears what the worker's previous game left in the engine, which could change the moves.
    stockfish.NewGame();
    std::vector<MinedPuzzle> found;
    std::string previousFen, previousMove;
    int previousValue = 0;  // for the side that moved last
    int decided = 0, cooldown = 0, checks = 0;
    for (int ply = 0; ply < kMaxPlies && !chess.GameOver(); ++ply) {
        const std::string fen = chess.GenerateFEN();
        const ByDepth byDepth = stockfish.AnalyseByDepth(fen, kCheapLines, 0, kCheapNodes);
        const Lines lines = Newest(byDepth);
        if (lines.empty()) break;
        const int value = LineValue(lines[0]);
        const int before = -previousValue;  // the mover's value before the opponent's move
        // The extra ply makes sure that the mistake was a player's own choice: with 6 opening
        // plies, 8 is the first ply examined and the move under test was played at ply 7.
        if (ply > openingPlies + 1 && cooldown == 0 && checks < kMaxChecksPerGame &&
            IsCandidate(lines, before)) {
            ++checks;
            Verdict verdict = VerifyCandidate(previousFen, previousMove, stockfish);
            if (verdict.ok) {
                verdict.puzzle.game = game;
                verdict.puzzle.ply = ply - 1;
                verdict.puzzle.whiteElo = whiteElo;
                verdict.puzzle.blackElo = blackElo;
                found.push_back(verdict.puzzle);
                // Reduced once in this same round, so after a find at ply 20 the next position
                // examined is ply 28.
                cooldown = 8;
            } else if (std::getenv("PUZZLEGEN_REASONS")) {
                std::cerr << "reject " << verdict.reason << " value " << value << " before "
                          << before << "\n";
            }
        }
        cooldown = std::max(0, cooldown - 1);
        decided = std::abs(value) >= kDecided ? decided + 1 : 0;
        if (decided >= kDecidedPlies) break;

        std::string choice;
        // Any of the lines at depth 6 may be played, whatever its value.
        if (ply < openingPlies) {
            const Lines opening = LinesAtDepth(byDepth, 6);
            choice = opening[random() % opening.size()].move;
        } else {
            const Strength strength(chess.Turn ? whiteElo : blackElo);
            choice = strength.limited()
                         ? strength.Pick(LinesAtDepth(byDepth, strength.depth()), random)
                         : lines[0].move;
        }
        const auto move = FindLegal(chess, choice);
        if (!move) break;
        previousFen = fen;
        previousMove = choice;
        previousValue = value;
        chess.ExecuteMove(*move, false);
    }
    // Counts the deep checks made, not the puzzles found.
    if (candidates) *candidates = checks;
    return found;
}

namespace {

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> values;
    std::istringstream stream(text);
    // std::stoi throws on text that is no number; ParseRawLine catches it.
    for (std::string part; std::getline(stream, part, ',');) values.push_back(std::stoi(part));
    return values;
}

// Empty parts between separators are kept, but nothing is returned after a trailing separator.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

}  // namespace

// Twelve fields, in the order ParseRawLine reads them. The FEN and the move list contain spaces,
// hence the tabs between fields.
std::string RawLine(const MinedPuzzle& p) {
    std::string moves;
    for (const auto& m : p.moves) moves += (moves.empty() ? "" : " ") + m;
    std::ostringstream line;
    line << "P\t" << p.game << "\t" << p.ply << "\t" << p.whiteElo << "\t" << p.blackElo << "\t"
         << p.fen << "\t" << moves << "\t" << p.mateIn << "\t" << Join(p.depths) << "\t"
         << Join(p.best) << "\t" << Join(p.second) << "\t" << p.gain;
    return line.str();
}

// Also turns away the S and G lines of the same file. After a failure, the puzzle may be partly
// filled.
bool ParseRawLine(const std::string& line, MinedPuzzle& p) {
    const auto fields = Split(line, '\t');
    if (fields.size() != 12 || fields[0] != "P") return false;
    try {
        p.game = std::stoi(fields[1]);
        p.ply = std::stoi(fields[2]);
        p.whiteElo = std::stoi(fields[3]);
        p.blackElo = std::stoi(fields[4]);
        p.fen = fields[5];
        p.moves = Split(fields[6], ' ');
        p.mateIn = std::stoi(fields[7]);
        p.depths = SplitInts(fields[8]);
        p.best = SplitInts(fields[9]);
        p.second = SplitInts(fields[10]);
        p.gain = std::stoi(fields[11]);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void MineGames(const MineOptions& options) {
    std::set<int> done;
    bool seeded = false;
    {
        std::ifstream in(options.rawFile);
        for (std::string line; std::getline(in, line);) {
            // std::stoi stops at the tab after the game number.
            if (line.rfind("G\t", 0) == 0) done.insert(std::stoi(line.substr(2)));
            seeded |= line == "S\t" + std::to_string(options.seed);
        }
    }
    std::ofstream out(options.rawFile, std::ios::app);
    // Games of two seeds would share their numbers, so a file with finished games but without this
    // seed's line is left alone.
    if (!seeded && !done.empty()) {
        std::cerr << options.rawFile << " holds games of another seed\n";
        return;
    }
    if (!seeded) out << "S\t" << options.seed << std::endl;
    std::mutex mutex;
    // Each worker takes the next number in one atomic step, so no game is played twice in a run.
    std::atomic<int> next{options.firstGame};
    std::atomic<int> puzzlesFound{0}, gamesPlayed{0};
    const std::string program = uci_tools::UciPipe::FindStockfish();
    std::vector<std::thread> workers;
    for (int t = 0; t < options.threads; ++t) {
        workers.emplace_back([&]() {
            uci_tools::UciPipe stockfish(program, VerifyEffort::Engine());
            for (int game; (game = next++) < options.lastGame;) {
                // The set is no longer changed once the workers run, so reading it needs no lock.
                if (done.count(game)) continue;
                int candidates = 0;
                const auto found = MineGame(game, options.seed, stockfish, &candidates);
                // Held for the writing only, not the game, so that the records of one game stay
                // together. Games appear in the order they finish.
                std::lock_guard lock(mutex);
                for (const auto& puzzle : found) out << RawLine(puzzle) << "\n";
                // Written after the puzzles and flushed, so a game counts as done only when its
                // puzzles precede it.
                out << "G\t" << game << "\t" << candidates << "\t" << found.size() << std::endl;
                puzzlesFound += static_cast<int>(found.size());
                if (++gamesPlayed % 20 == 0) {
                    std::cerr << "games " << gamesPlayed << " puzzles " << puzzlesFound
                              << std::endl;
                }
            }
        });
    }
    // The workers use the locals above by reference, so they must end before this function
    // returns.
    for (auto& worker : workers) worker.join();
}

}  // namespace puzzles
