/*
 * Turns mined puzzles into a rated library, and reads, writes and checks the library's text form.
 * BuildLibrary filters and numbers the puzzles, tags them through ThemesOf, scores them with
 * Difficulty and turns the rank of each score into a rating. ParseLibrary checks only the layout
 * of the text, while PuzzleFault replays a puzzle on the rules engine. In every move list moves[0]
 * is the opponent's move and the solver's first is moves[1].
 */
#include "TrainingLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "PuzzleLine.h"
#include "TrainingThemes.h"
#include "UciPipe.h"

namespace puzzles {

namespace {

// The ratings a library spreads over, as a normal distribution around the players' start.
constexpr double kMeanRating = 1500;
// One standard deviation above the middle is a rating of 1950.
constexpr double kRatingSpread = 450;

// Empty parts are kept: "a  b" split at spaces gives "a", "" and "b", and an empty text gives one
// empty part. ParseLibrary relies on this to notice doubled or missing separators.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) return parts;
        begin = end + 1;
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

bool ParseRating(const std::string& text, int& rating) {
    // At most five digits, so stoi cannot overflow; a sign or a space is refused below.
    if (text.empty() || text.size() > 5) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    rating = std::stoi(text);
    return true;
}

std::string IdFor(int number) {
    char id[16];
    // 42 becomes "t00042". The zeros make text order equal number order, which ParseLibrary
    // checks, for numbers up to 99999.
    std::snprintf(id, sizeof id, "t%05d", number);
    return id;
}

// The position the puzzle is shown in: after the opponent's move, move counters dropped.
std::string StartKey(const std::string& fen, const std::string& opponentMove) {
    auto chess = std::make_unique<ChessMng>();
    if (!chess->GameStart(fen)) return "";
    const auto move = FindLegal(*chess, opponentMove);
    if (!move) return "";
    chess->ExecuteMove(*move, false);
    const std::string after = chess->GenerateFEN();
    const auto fields = Split(after, ' ');
    // Board, side to move, castling and en passant stay, so the same position reached at different
    // move numbers gives the same key.
    return fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3];
}

// A capture answered by taking back on that square, and nothing more: no tactic to find.
bool BareRecapture(const std::string& fen, const std::vector<std::string>& moves) {
    // Characters 2 and 3 are the target square: "e4d5" answered by "c6d5" matches on d5.
    if (moves.size() != 2 || moves[0].substr(2, 2) != moves[1].substr(2, 2)) return false;
    auto chess = std::make_unique<ChessMng>();
    chess->GameStart(fen);
    const auto first = FindLegal(*chess, moves[0]);
    return first && first->CapturePiece;
}

// What the solver sees at the start: whether the solution's first move is quiet (no capture,
// check or promotion), and how many other checks and captures it could play instead.
struct FirstMove {
    bool quiet = false;
    int forcingRivals = 0;
};

// The position must load and moves[0] must be legal, as the lookup is used unchecked; BuildLibrary
// makes sure of this through StartKey.
FirstMove FirstMoveFacts(const std::string& fen, const std::vector<std::string>& moves) {
    auto chess = std::make_unique<ChessMng>();
    chess->GameStart(fen);
    chess->ExecuteMove(*FindLegal(*chess, moves[0]), false);
    FirstMove facts;
    for (const Move& move : chess->GetMove(true, -1)) {
        // Each move is played to see whether it attacks the king of the side then to move, and
        // undone before the next is tried.
        chess->ExecuteMove(move, false);
        const bool forcing =
            move.CapturePiece || move.promotion || chess->CheckKingAttacked(chess->Turn);
        chess->UndoMove();
        if (uci_tools::UciText(move) == moves[1]) {
            facts.quiet = !forcing;
        } else {
            facts.forcingRivals += forcing;
        }
    }
    return facts;
}

// The point of the standard normal distribution below which a share `q` lies.
double NormalQuantile(double q) {
    // Halves the range on the normal distribution function, written with erfc; 60 halvings of a
    // width of 12 reach the precision of a double. A share of 0.5 gives about 0, and results stay
    // within -6 and 6.
    double low = -6, high = 6;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (0.5 * std::erfc(-mid / std::sqrt(2.0)) < q ? low : high) = mid;
    }
    return (low + high) / 2;
}

}  // namespace

// Stops at the first bad line with its number in fault; library then holds what was read before
// it. A blank line counts as bad, having one field instead of five.
bool ParseLibrary(const std::string& text, TrainingLibrary& library, std::string& fault) {
    library = {};
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        auto fail = [&](const std::string& why) {
            fault = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!line.empty() && line[0] == '#') {
            // LibraryText writes all comments first, so one further down would lose its place when
            // written back.
            if (!library.puzzles.empty()) return fail("a comment below the puzzles");
            library.comments.push_back(line);
            continue;
        }
        const auto fields = Split(line, '\t');
        if (fields.size() != 5) return fail("needs 5 tab-separated fields");
        TrainingPuzzle puzzle;
        puzzle.id = fields[0];
        puzzle.fen = fields[1];
        puzzle.moves = Split(fields[2], ' ');
        if (!ParseRating(fields[3], puzzle.rating)) return fail("the rating is no number");
        puzzle.themes = Split(fields[4], ' ');
        for (const auto& part : puzzle.moves) {
            if (part.empty()) return fail("moves need single spaces between them");
        }
        for (const auto& part : puzzle.themes) {
            if (part.empty()) return fail("themes need single spaces between them");
        }
        // The comparison is on text and strict, so a repeated id is refused as well.
        if (!library.puzzles.empty() && library.puzzles.back().id >= puzzle.id) {
            return fail("ids out of order at " + puzzle.id);
        }
        library.puzzles.push_back(std::move(puzzle));
    }
    return true;
}

std::string LibraryText(const TrainingLibrary& library) {
    std::string text;
    for (const std::string& comment : library.comments) text += comment + "\n";
    for (const TrainingPuzzle& p : library.puzzles) {
        text += p.id + "\t" + p.fen + "\t" + Join(p.moves) + "\t" + std::to_string(p.rating) +
                "\t" + Join(p.themes) + "\n";
    }
    return text;
}

// Gives the first fault found, or an empty text when there is none.
std::string PuzzleFault(const TrainingPuzzle& puzzle) {
    if (puzzle.id.size() != 6 || puzzle.id[0] != 't') return "the id is not t and five digits";
    const size_t count = puzzle.moves.size();
    // Moves alternate from the opponent's, so an even count ends on the solver: four moves are
    // opponent, solver, opponent, solver.
    if (count < 2 || count % 2 != 0 || count > 2 * VerifyEffort::kMaxSolverMoves) {
        return "needs the opponent's move and 1 to 5 solver moves, a solver move last";
    }
    auto chess = std::make_unique<ChessMng>();
    if (!chess->GameStart(puzzle.fen)) return "the rules refuse the position";
    for (const std::string& move : puzzle.moves) {
        // Each move is looked up in the position left by those before it, so one legal only at the
        // start does not pass.
        const auto legal = FindLegal(*chess, move);
        if (!legal) return "move " + move + " is not legal";
        chess->ExecuteMove(*legal, false);
    }
    const auto& vocabulary = ThemeVocabulary();
    for (const std::string& theme : puzzle.themes) {
        if (std::find(vocabulary.begin(), vocabulary.end(), theme) == vocabulary.end()) {
            return "unknown theme " + theme;
        }
    }
    // The lists are compared in order, so the same themes in another order also count as a
    // difference.
    if (ThemesOf(puzzle.fen, puzzle.moves) != puzzle.themes) return "themes differ from the rules";
    return "";
}

// Only the themes are computed anew; ids, ratings and comments stay, even though a sacrifice theme
// once counted towards the rating.
TrainingLibrary Retagged(const TrainingLibrary& library) {
    TrainingLibrary retagged = library;
    for (TrainingPuzzle& puzzle : retagged.puzzles)
        puzzle.themes = ThemesOf(puzzle.fen, puzzle.moves);
    return retagged;
}

// Only the order of the scores matters to BuildLibrary, not their size. puzzle.depths must not be
// empty, since its largest entry is read unchecked.
double Difficulty(const MinedPuzzle& puzzle, const std::vector<std::string>& themes) {
    const int hardest = *std::max_element(puzzle.depths.begin(), puzzle.depths.end());
    // Starting at minus the hardest leaves the sum of the rest: depths 3, 7 and 2 give 12 - 7 = 5.
    int others = -hardest;
    for (const int depth : puzzle.depths) others += depth;
    // The UCI_Elo whose search depth (1 + level) first reaches the hardest move.
    const double elo = 1346.6 + 143.4 * std::pow(std::max(0, hardest - 1), 0.806);
    const bool sacrifice = std::count(themes.begin(), themes.end(), "sacrifice") > 0;
    const FirstMove first = FirstMoveFacts(puzzle.fen, puzzle.moves);
    // With those depths, the others add 15 * 5 = 75 and the two extra moves 50 * 2 = 100. Rival
    // checks and captures add at most 40.
    return elo + 15.0 * others + 50.0 * (puzzle.depths.size() - 1) + 60.0 * first.quiet +
           40.0 * sacrifice + 4.0 * std::min(first.forcingRivals, 10);
}

TrainingLibrary BuildLibrary(const std::vector<MinedPuzzle>& mined, int completeGames,
                             const std::vector<std::string>& comments) {
    std::vector<MinedPuzzle> kept;
    std::set<std::string> starts;
    std::vector<MinedPuzzle> ordered = mined;
    // Ids and the choice among duplicates follow this order, so the puzzle from the earliest game
    // and ply is the one kept.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return std::tie(a.game, a.ply) < std::tie(b.game, b.ply);
    });
    for (const MinedPuzzle& puzzle : ordered) {
        // Games count from 0: with completeGames at 100, games 0 to 99 are used.
        if (puzzle.game >= completeGames || BareRecapture(puzzle.fen, puzzle.moves)) continue;
        const std::string key = StartKey(puzzle.fen, puzzle.moves[0]);
        // An empty key means the position or the opponent's move was refused; a failed insert
        // means the start is already in the library.
        if (key.empty() || !starts.insert(key).second) continue;
        kept.push_back(puzzle);
    }
    TrainingLibrary library;
    library.comments = comments;
    std::vector<double> scores;
    for (size_t i = 0; i < kept.size(); ++i) {
        TrainingPuzzle puzzle;
        puzzle.id = IdFor(static_cast<int>(i + 1));
        puzzle.fen = kept[i].fen;
        puzzle.moves = kept[i].moves;
        puzzle.themes = ThemesOf(puzzle.fen, puzzle.moves);
        // scores and library.puzzles grow together, so one index serves both when the ratings are
        // handed out.
        scores.push_back(Difficulty(kept[i], puzzle.themes));
        library.puzzles.push_back(std::move(puzzle));
    }
    // Rank to rating: equal scores share their mean rank, so equal puzzles rate alike.
    std::vector<size_t> order(scores.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return scores[a] < scores[b]; });
    const double total = static_cast<double>(order.size());
    // Each round takes one run of equal scores, from begin up to but not including end.
    for (size_t begin = 0; begin < order.size();) {
        size_t end = begin;
        while (end < order.size() && scores[order[end]] == scores[order[begin]]) ++end;
        // With scores 10, 20, 20, 30 the middle pair has begin 1 and end 3, a share of 2 / 4 = 0.5
        // and the rating 1500; the lowest has 0.5 / 4 = 0.125 and gets 982. The share stays
        // strictly between 0 and 1.
        const double share = ((begin + end) / 2.0) / total;
        const int rating = static_cast<int>(std::lround(
            std::clamp(kMeanRating + kRatingSpread * NormalQuantile(share), 400.0, 2900.0)));
        for (size_t k = begin; k < end; ++k) library.puzzles[order[k]].rating = rating;
        begin = end;
    }
    return library;
}

}  // namespace puzzles
