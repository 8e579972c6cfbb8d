/*
 * Turns the tab-separated puzzle text into a list of checked puzzles and a count per theme. Load
 * reads the file and hands its text to Parse, which splits it into lines and passes the ones with
 * content to ParseLine. A bad line costs that one puzzle and a bad file gives an empty library, so
 * callers must cope with having no puzzles. Shipped does this once and keeps the result for the
 * rest of the run.
 */
#include "training/TrainingLibrary.h"

#include <charconv>
#include <set>

#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/base/ResourceRoot.h"

using platform::Log;

namespace {

// The parts are views into the given text, which must outlive them. Empty parts are kept: "a\t\tb"
// gives three, and an empty text gives one empty part, so the result is never empty.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // With no separator left, end is npos and the length is far too large; substr cuts it to
        // what remains, which yields the last part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Four or five characters: two squares and perhaps a promotion letter.
bool IsUciMove(std::string_view move) {
    auto square = [&](size_t at) {
        return move[at] >= 'a' && move[at] <= 'h' && move[at + 1] >= '1' && move[at + 1] <= '8';
    };
    // The length must be checked before square() runs, because the lambda indexes the text without
    // a bounds check.
    if (move.size() != 4 && move.size() != 5) return false;
    return square(0) && square(2) &&
           (move.size() == 4 || std::string_view("qrbn").find(move[4]) != std::string_view::npos);
}

std::optional<TrainingPuzzle> ParseLine(std::string_view line, std::string& fault,
                                        std::set<std::string, std::less<>>& unknownThemes) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 5) {
        fault = "it has " + std::to_string(fields.size()) + " fields, not 5";
        return std::nullopt;
    }
    TrainingPuzzle puzzle;
    puzzle.id = fields[0];
    puzzle.fen = fields[1];
    if (puzzle.id.empty() || puzzle.fen.empty()) {
        fault = "its id or position is empty";
        return std::nullopt;
    }
    // An empty field or a doubled space produces an empty part, which fails IsUciMove and rejects
    // the line.
    for (std::string_view move : Split(fields[2], ' ')) {
        if (!IsUciMove(move)) {
            fault = "\"" + std::string(move) + "\" is no move";
            return std::nullopt;
        }
        puzzle.moves.emplace_back(move);
    }
    // The opponent's move, then 1 to 5 pairs of solver move and reply, the last reply left out.
    const size_t count = puzzle.moves.size();
    if (count < 2 || count > 10 || count % 2 != 0) {
        fault = "it has " + std::to_string(count) + " moves";
        return std::nullopt;
    }
    const std::string_view rating = fields[3];
    const auto [end, error] =
        std::from_chars(rating.data(), rating.data() + rating.size(), puzzle.rating);
    // from_chars stops at the first character that is no digit, so comparing end with the field's
    // end is what refuses "1500x".
    if (error != std::errc() || end != rating.data() + rating.size() || puzzle.rating < 0 ||
        puzzle.rating > 4000) {
        fault = "its rating \"" + std::string(rating) + "\" is no rating";
        return std::nullopt;
    }
    for (std::string_view name : Split(fields[4], ' ')) {
        if (name.empty()) continue;
        if (std::optional<TrainingTheme> theme = TrainingThemes::Parse(name)) {
            puzzle.themes |= TrainingThemes::Bit(*theme);
        } else if (unknownThemes.insert(std::string(name)).second) {
            Log::info("Training library: the theme \"" + std::string(name) +
                      "\" is not known here and is ignored");
        }
    }
    return puzzle;
}

}  // namespace

const TrainingLibrary& TrainingLibrary::Shipped() {
    static const TrainingLibrary library = Load();
    return library;
}

TrainingLibrary TrainingLibrary::Parse(std::string_view text) {
    TrainingLibrary library;
    std::set<std::string, std::less<>> unknownThemes;
    int number = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Comments and blank lines are counted too, so the number in the log matches the line in
        // the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string fault;
        std::optional<TrainingPuzzle> puzzle = ParseLine(line, fault, unknownThemes);
        if (!puzzle) {
            Log::warning("Training library line " + std::to_string(number) +
                         " is skipped: " + fault);
            continue;
        }
        // Counting comes before the move below, which empties the puzzle. A puzzle with two themes
        // adds to both counts, so their sum can exceed the number of puzzles.
        for (int t = 0; t < TrainingThemes::Count; ++t)
            if (puzzle->Has(static_cast<TrainingTheme>(t))) ++library.themeCounts_[t];
        library.puzzles_.push_back(std::move(*puzzle));
    }
    return library;
}

TrainingLibrary TrainingLibrary::Load() {
    const std::filesystem::path path = platform::resourceRoot() / File;
    std::string error;
    const std::optional<std::string> text = platform::readWholeFile(path, &error);
    if (!text) {
        Log::error("Training library not read (" + (error.empty() ? path.string() : error) +
                   "): Training has no puzzles");
        return {};
    }
    return Parse(*text);
}

// Searches from the front; Parse does not refuse repeated ids, so for a duplicate the earlier
// puzzle is found.
std::optional<int> TrainingLibrary::Find(std::string_view id) const {
    for (size_t i = 0; i < puzzles_.size(); ++i)
        if (puzzles_[i].id == id) return static_cast<int>(i);
    return std::nullopt;
}
