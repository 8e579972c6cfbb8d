#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/Move.h"

// A finished game as the games folder keeps it, read back: the tags, the moves in SAN, and what
// the history screen lists.
struct PgnRecord {
    enum class Mode { Computer, TwoPlayers, Puzzle };

    // Far longer than any game played: a file with more moves is kept but not replayed, so a
    // crafted one cannot cost unbounded time and memory.
    static constexpr size_t MaxPlies = 1200;

    std::map<std::string, std::string> tags;
    std::vector<std::string> san;  // at most MaxPlies
    bool tooLong = false;          // more moves than that followed

    // nullopt for text with no tag and no move (not a PGN game).
    static std::optional<PgnRecord> Parse(const std::string& text);

    std::string Tag(const std::string& name, const std::string& fallback = "") const;
    std::string StartFen() const;
    std::string Result() const { return Tag("Result", "*"); }
    Mode GameMode() const;
    // The side the player had against the computer (true for White); White for the others.
    bool PlayerWhite() const;
    // The computer's level name ("Hard") against the computer, else empty.
    std::string Level() const;
    int MoveCount() const { return static_cast<int>((san.size() + 1) / 2); }

    // Every position from the start to the end (san.size() + 1 FENs) and the moves between
    // them; nullopt (logged) when a move does not fit its position or the game is too long.
    // `badMove` learns which move (an index into san) did not fit, -1 for any other fault.
    struct Line {
        std::vector<std::string> fens;
        std::vector<Move> moves;
    };
    std::optional<Line> Replay(int* badMove = nullptr) const;
};
