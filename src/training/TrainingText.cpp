/*
 * Turns a theme's library name into display text, using a table of English fallbacks for the
 * localization lookup.
 */
#include "training/TrainingText.h"

#include <array>
#include <utility>

std::string TrainingText::Theme(std::string_view name) {
    // The names must match TrainingThemes::Names letter for letter, as the comparison is exact.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 23> Fallbacks = {{
        {"mateIn1", "Mate in 1"},
        {"mateIn2", "Mate in 2"},
        {"mateIn3", "Mate in 3"},
        {"mate", "Checkmate"},
        {"backRankMate", "Back-rank mate"},
        {"smotheredMate", "Smothered mate"},
        {"fork", "Fork"},
        {"pin", "Pin"},
        {"skewer", "Skewer"},
        {"discoveredAttack", "Discovered attack"},
        {"doubleCheck", "Double check"},
        {"hangingPiece", "Hanging piece"},
        {"trappedPiece", "Trapped piece"},
        {"promotion", "Promotion"},
        {"sacrifice", "Sacrifice"},
        {"deflection", "Deflection"},
        {"attraction", "Attraction"},
        {"defensiveMove", "Defensive move"},
        {"endgame", "Endgame"},
        {"short", "Short puzzle"},
        {"long", "Long puzzle"},
        {"crushing", "Crushing"},
        {"advantage", "Advantage"},
    }};
    // For example, "fork" looks up "Theme.fork" with the fallback "Fork", while a name outside the
    // table comes back unchanged, without a lookup.
    for (const auto& [key, fallback] : Fallbacks)
        if (key == name) return Get("Theme." + std::string(key), fallback);
    return std::string(name);
}
