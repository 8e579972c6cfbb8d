/*
 * Reads a PGN text into tags and SAN moves, and replays them into positions. Parse works on the
 * text alone and does not ask whether a move is legal; Replay finds that out by matching each move
 * against the legal ones. The mode, the player's side and the level are derived from the tags each
 * time they are asked for.
 */
#include "history/PgnRecord.h"

#include <cctype>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"

namespace {

// These tokens end the movetext and are no moves; Result() reads the outcome from the tag instead.
bool IsResult(const std::string& token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// A move number ("12." or "12...") or a numeric annotation ("$1").
bool IsNoise(const std::string& token) {
    // The empty case comes first because the tests after it read the first and last character.
    if (token.empty() || token[0] == '$') return true;
    return std::isdigit(static_cast<unsigned char>(token[0])) && token.back() == '.';
}

// `[Name "value"]` with backslash escapes; false for any other line.
bool ReadTag(const std::string& line, std::string& name, std::string& value) {
    const size_t open = line.find('[');
    const size_t quote = line.find('"');
    if (open == std::string::npos || quote == std::string::npos || quote < open) return false;
    name = line.substr(open + 1, quote - open - 1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    value.clear();
    // A backslash keeps the character after it, so \" puts a quote into the value instead of
    // ending it. A value with no closing quote runs to the end of the line.
    for (size_t i = quote + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    return !name.empty();
}

}  // namespace

std::optional<PgnRecord> PgnRecord::Parse(const std::string& text) {
    PgnRecord record;
    std::string movetext;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // A repeated tag keeps its last value. Other lines join the movetext with a space after
        // each, so that a move ending one line does not merge with the first of the next.
        std::string name, value;
        if (!line.empty() && line[0] == '[' && ReadTag(line, name, value))
            record.tags[name] = value;
        else
            movetext += line + ' ';
    }
    std::string token;
    int depth = 0;  // inside {comments} or (variations)
    auto flush = [&] {
        if (!token.empty() && !IsNoise(token) && !IsResult(token)) {
            // "12.e4" keeps its move.
            const size_t dot = token.find_last_of('.');
            // Move 1201 and later ones are dropped and only set the flag, so san stops growing at
            // 1200.
            if (record.san.size() == MaxPlies)
                record.tooLong = true;
            else
                record.san.push_back(dot == std::string::npos ? token : token.substr(dot + 1));
        }
        token.clear();
    };
    for (char c : movetext) {
        if (c == '{' || c == '(') {
            // Ends the move written right before the bracket, as in "e4{good}".
            flush();
            ++depth;
        } else if (c == '}' || c == ')') {
            // A closing bracket without an opening one is ignored; a negative depth would hide all
            // the moves after it.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0) {
            if (std::isspace(static_cast<unsigned char>(c)))
                flush();
            else
                token += c;
        }
    }
    // The last token may have no space after it when a bracket precedes the end of the text or
    // none follows.
    flush();
    if (record.tags.empty() && record.san.empty()) return std::nullopt;
    return record;
}

std::string PgnRecord::Tag(const std::string& name, const std::string& fallback) const {
    const auto it = tags.find(name);
    return it == tags.end() ? fallback : it->second;
}

std::string PgnRecord::StartFen() const {
    return Tag("FEN", ChessMng::DefaultPos);
}

PgnRecord::Mode PgnRecord::GameMode() const {
    // rfind at position 0 tests for a prefix. The event is looked at first, so a puzzle stays one
    // even if a side is named Computer.
    if (Tag("Event").rfind("Puzzle", 0) == 0) return Mode::Puzzle;
    if (Tag("White").rfind("Computer", 0) == 0 || Tag("Black").rfind("Computer", 0) == 0)
        return Mode::Computer;
    return Mode::TwoPlayers;
}

bool PgnRecord::PlayerWhite() const {
    return Tag("White").rfind("Computer", 0) != 0;
}

std::string PgnRecord::Level() const {
    if (GameMode() != Mode::Computer) return "";
    const std::string computer = PlayerWhite() ? Tag("Black") : Tag("White");
    // For "Computer (Hard)" the brackets are at 9 and 14, which leaves "Hard". Missing or reversed
    // brackets give an empty level.
    const size_t open = computer.find('('), close = computer.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return computer.substr(open + 1, close - open - 1);
}

std::optional<PgnRecord::Line> PgnRecord::Replay(int* badMove) const {
    // Set first, so a failure that is not about a single move leaves -1.
    if (badMove) *badMove = -1;
    if (tooLong) {
        platform::Log::warning("PgnRecord: more than " + std::to_string(MaxPlies) +
                               " moves; not replayed");
        return std::nullopt;
    }
    ChessMng chess;
    if (!chess.GameStart(StartFen())) {
        platform::Log::warning("PgnRecord: the start position \"" + StartFen() + "\" is no FEN");
        return std::nullopt;
    }
    Line line;
    // The start position goes in before any move, so fens[i] is the position before moves[i] and
    // the last one is the end.
    line.fens.push_back(chess.GenerateFEN());
    for (const std::string& text : san) {
        const std::string wanted = ChessMng::CleanSan(text);
        std::optional<Move> found;
        for (const Move& move : chess.GetMove(true, -1)) {
            // Both sides go through CleanSan so that they are compared in the same form. San needs
            // the position before the move, hence ExecuteMove comes only after the search.
            if (ChessMng::CleanSan(Pgn::San(chess, move)) == wanted) {
                found = move;
                break;
            }
        }
        if (!found) {
            platform::Log::warning("PgnRecord: move \"" + text + "\" does not fit its position");
            // Each earlier move has been added, so the count is the index of the failing one: if
            // the third does not fit, it is 2.
            if (badMove) *badMove = static_cast<int>(line.moves.size());
            return std::nullopt;
        }
        chess.ExecuteMove(*found, false);
        line.moves.push_back(*found);
        line.fens.push_back(chess.GenerateFEN());
    }
    return line;
}
