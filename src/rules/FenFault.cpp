/*
 * Turns a fault found in FEN text into an English sentence by looking its key up in a fixed table
 * and putting the arguments into the numbered slots, and lists the keys of that table.
 */
#include "rules/FenFault.h"

#include <string_view>
#include <utility>

namespace {

// FenReader joins some of these keys from parts, such as Halfmove and Number, so a renamed entry
// has to be renamed there too.
constexpr std::pair<std::string_view, std::string_view> Texts[] = {
    {"Fields", "fewer than six fields"},
    {"Side", "side to move '{0}' is neither w nor b"},
    {"EnPassantName", "en-passant field '{0}' names no square"},
    {"RankSquares", "rank {0} has {1} squares instead of 8"},
    {"TooManyRanks", "more than eight ranks"},
    {"Letter", "unknown piece letter '{0}'"},
    {"FewRanks", "only {0} ranks"},
    {"HalfmoveNumber", "halfmove clock '{0}' is not a number"},
    {"FullmoveNumber", "fullmove number '{0}' is not a number"},
    {"HalfmoveBeyond", "halfmove clock {0} is beyond {1}, which no game reaches"},
    {"FullmoveBeyond", "fullmove number {0} is beyond {1}, which no game reaches"},
    {"BackRankPawn", "a pawn stands on {0}, a first or last rank"},
    {"WhiteKings", "white has {0} kings instead of one"},
    {"BlackKings", "black has {0} kings instead of one"},
    {"KingsTouch", "the kings stand side by side"},
    {"Check", "the side not to move is in check"},
    {"CastlingRight", "castling right {0} without king and rook on their starting squares"},
    {"EnPassantPawn",
     "en-passant square {0} does not lie behind a pawn that has just made a "
     "double step"},
};

}  // namespace

std::string FenFault::Text() const {
    // A key that is not in the table stays as its own text.
    std::string_view pattern = key;
    for (const auto& [name, text] : Texts)
        if (name == key) pattern = text;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // For {1} the slot is 1. A character below '0' wraps to a huge number, so it fails the
        // bound test like an index without an argument, and the brace is then copied literally.
        const std::size_t slot =
            pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}'
                ? static_cast<std::size_t>(pattern[i + 1] - '0')
                : args.size();
        if (slot < args.size()) {
            out += args[slot];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::vector<std::string_view> FenFault::Keys() {
    std::vector<std::string_view> keys;
    for (const auto& entry : Texts) keys.push_back(entry.first);
    return keys;
}
