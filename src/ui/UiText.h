#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts of the screens from the localization files, with the fallback shown when one is
// missing: the shared table "UI", the board screen's own captions in "Board" and its later
// texts in "BoardExtra".
struct UiText {
    static constexpr std::string_view File = "UI";
    static constexpr std::string_view CaptionFile = "Board";
    static constexpr std::string_view ExtraFile = "BoardExtra";
    static std::string Get(std::string_view key, std::string_view fallback,
                           const std::vector<std::string>& args = {});
    static std::string Caption(std::string_view key, std::string_view fallback);
    static std::string Extra(std::string_view key, std::string_view fallback,
                             const std::vector<std::string>& args = {});
    // The computer's level (1 to 5, then the Stockfish levels by strength) in the player's
    // language, as the new-game window names it (out of range: the nearest own level).
    static std::string LevelName(int level);
};
