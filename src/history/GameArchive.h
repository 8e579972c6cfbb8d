#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "history/PgnRecord.h"

// The finished games kept as PGN files in the "games" folder beside the stores, listed for the
// history screen. Files are only read: a file that is no game is listed as unreadable and kept.
struct GameArchive {
    struct Entry {
        std::filesystem::path file;
        bool readable = false;
        bool tooLong = false;  // kept, but more than a replay takes (not readable either)
        std::string date;      // "2026-12-25 09:30", from the file's name or its Date tag
        PgnRecord::Mode mode = PgnRecord::Mode::TwoPlayers;
        bool playerWhite = true;
        std::string level;
        std::string result;
        int moves = 0;
    };

    // What is read of one file, game or review: far more than any game played takes.
    static constexpr size_t MaxFileBytes = 1 << 20;

    // The folder of the preference store's games; empty when the stores live in memory only.
    static std::filesystem::path Folder();
    // Every .pgn file of the folder, newest first.
    static std::vector<Entry> List(const std::filesystem::path& folder);
    static Entry Read(const std::filesystem::path& file);
    // nullopt (logged) when the file cannot be read: no regular file (a FIFO, a device) or over
    // MaxFileBytes.
    static std::optional<std::string> Text(const std::filesystem::path& file);
    // Removes the game and its review; false (logged) when the file stays.
    static bool Delete(const std::filesystem::path& file);
    // Where the review of a game is kept: beside it.
    static std::filesystem::path ReviewFile(const std::filesystem::path& file);
};
