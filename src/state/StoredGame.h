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
    // nullopt for text that is not of that form (the empty text is an empty list).
    static std::optional<CapturedCounts> ParseCaptured(const std::string& text);

    // Why the saved game in `data` cannot be resumed; nullopt when it can (or none is saved).
    // Tried on a board of its own, so the shared position is not touched.
    static std::optional<std::string> Problem(const GameData& data);
    // A saved game that cannot be resumed is dropped from the record (CanRestore false), with
    // one log line, after its stored text has been kept aside.
    static void DropIfUnusable(GameData& data);

    // Keeps the text of a stored record that cannot be used in a file beside the preference
    // store ("<key>.unreadable-<UTC time>.xml"), so nothing the player had is lost.
    static void KeepAside(const std::string& key, const std::string& text);
};
