/*
 * Reads a tab-separated list of openings once and finds the one whose moves begin a given game.
 * Parse strips check and mate marks from the table's moves and Find strips them from the game's,
 * so both compare as plain strings. Lines stay in the order of the text, which settles ties
 * between lines of equal length.
 */
#include "ai/OpeningTable.h"

#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/ResourceLoader.h"

namespace {

std::string Bare(std::string san) {
    while (!san.empty() && (san.back() == '+' || san.back() == '#')) san.pop_back();
    return san;
}

}  // namespace

const OpeningTable& OpeningTable::Shipped() {
    // Parsed on the first call and shared from then on; initialising a local static is
    // thread-safe.
    static const OpeningTable table = [] {
        const std::optional<std::string> text = platform::ResourceLoader().loadText("Openings/eco");
        if (!text) platform::Log::warning("No opening table (Openings/eco): openings unnamed");
        return Parse(text.value_or(""));
    }();
    return table;
}

OpeningTable OpeningTable::Parse(std::string_view text) {
    OpeningTable table;
    std::istringstream in{std::string(text)};
    int number = 0, skipped = 0;
    for (std::string row; std::getline(in, row);) {
        ++number;
        // Without a tab `first` is npos, and npos + 1 wraps to 0, so the second search starts from
        // the beginning and finds nothing either.
        const size_t first = row.find('\t'), second = row.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            if (!row.empty()) ++skipped;
            continue;
        }
        Line line{{row.substr(0, first), row.substr(first + 1, second - first - 1), 0}, {}};
        std::istringstream moves(row.substr(second + 1));
        for (std::string move; moves >> move;) line.moves.push_back(Bare(move));
        if (line.moves.empty()) {
            ++skipped;
            continue;
        }
        line.opening.plies = static_cast<int>(line.moves.size());
        table.lines_.push_back(std::move(line));
    }
    if (skipped > 0)
        platform::Log::warning("Opening table: " + std::to_string(skipped) + " of " +
                               std::to_string(number) + " lines skipped (not ECO, name, moves)");
    return table;
}

std::optional<OpeningTable::Opening> OpeningTable::Find(const std::vector<std::string>& san) const {
    const Line* found = nullptr;
    for (const Line& line : lines_) {
        if (line.moves.size() > san.size()) continue;
        // A line must be strictly longer to replace the match so far, so of two equally long ones
        // the earlier stays.
        if (found && line.moves.size() <= found->moves.size()) continue;
        bool same = true;
        for (size_t i = 0; i < line.moves.size() && same; ++i) same = Bare(san[i]) == line.moves[i];
        if (same) found = &line;
    }
    if (!found) return std::nullopt;
    return found->opening;
}
