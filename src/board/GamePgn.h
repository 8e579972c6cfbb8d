#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The game on the board as a PGN file: the Seven Tag Roster (with the clock when timed, and the
// start position when it is not the usual one), the moves in standard notation, the result.
struct GamePgn {
    // "1-0", "0-1", "1/2-1/2", or "*" while the game goes on (or ended undecided).
    static std::string Result();
    // nullopt (logged) when the game's history does not replay. Safe while the computer thinks:
    // it then reads the position the search began on.
    static std::optional<std::string> Text();
    // Writes the finished game into the "games" folder beside the stores; the file, or nullopt
    // (logged) when nothing was written (stores kept in memory only, a disk error).
    static std::optional<std::filesystem::path> WriteFinished();
    // The computer's level as the file names it (English, whatever the player's language), and
    // back: 1 to 5, or 0 for a name this build never wrote.
    static std::string LevelName(int level);
    static int LevelOf(const std::string& name);
};
