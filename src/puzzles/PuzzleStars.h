#pragma once

#include <string_view>

// Stars won on the map's levels. They are kept under a key of their own in the preference store,
// one digit (0 to 3) per level from level 1, so no record that existed before them changes.
//
// An attempt runs from a level's start over its retries: three stars for a solve at the first
// try without a hint, two for a hint or a retry, one for both. A later, better solve raises the
// count; a worse one leaves it.
class PuzzleStars {
public:
    static constexpr std::string_view Key = "PuzzleStars";
    static constexpr int Most = 3;

    static int ForSolve(bool hintUsed, int tries);
    // The stored count of a level (from 1); 0 for none or a damaged entry.
    static int Of(int level);
    // Stores `stars` for the level unless it already holds as many.
    static void Record(int level, int stars);

    // The attempt on the puzzle being played.
    static void BeginAttempt();
    static void NoteRetry();
    static void NoteHint();
    // Records the attempt's stars for a map level; returns them.
    static int RecordSolve(int level);

private:
    static inline bool hintUsed_ = false;
    static inline int tries_ = 1;
};
