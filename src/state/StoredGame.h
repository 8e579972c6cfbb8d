#pragma once

#include <optional>
#include <string>

#include "state/CapturedCounts.h"

class GameData;

// The saved unfinished game inside GameData: the captured-piece text, and the test that a saved
// game can be played on before anyone offers to resume it.
struct StoredGame {
    // "p|2-N|1": letter, count, in the order of first capture.
    static std::string FormatCaptured(const CapturedCounts& counts);
    // nullopt for text that is not of that form or counts more than 16 of a letter (the empty
    // text is an empty list).
    static std::optional<CapturedCounts> ParseCaptured(const std::string& text);

    // Why the saved game in `data` cannot be resumed; nullopt when it can (or none is saved),
    // with the pieces its moves capture in *captured. Tried on a board of its own, so the shared
    // position is not touched.
    static std::optional<std::string> Problem(const GameData& data,
                                              CapturedCounts* captured = nullptr);
    // A saved game that cannot be resumed is dropped from the record (CanRestore false), with
    // one log line, after its stored text has been kept aside. Captured pieces that are not
    // those of the moves are counted again from the moves (logged).
    static void DropIfUnusable(GameData& data);

    // Keeps the text of a stored record that cannot be used in a file beside the preference
    // store ("<key>.unreadable-<UTC time>.xml"), so nothing the player had is lost.
    static void KeepAside(const std::string& key, const std::string& text);
};
