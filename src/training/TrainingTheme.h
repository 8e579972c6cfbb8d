#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The themes a training puzzle is tagged with, by the names the library file uses. The menu
// offers them in this order.
enum class TrainingTheme : uint8_t {
    MateIn1,
    MateIn2,
    MateIn3,
    Mate,
    BackRankMate,
    SmotheredMate,
    Fork,
    Pin,
    Skewer,
    DiscoveredAttack,
    DoubleCheck,
    HangingPiece,
    TrappedPiece,
    Promotion,
    Sacrifice,
    Deflection,
    Attraction,
    DefensiveMove,
    Endgame,
    Short,
    Long,
    Crushing,
    Advantage,
};

struct TrainingThemes {
    static constexpr int Count = 23;
    // The file's names, in the enumeration's order.
    static constexpr std::array<std::string_view, Count> Names = {
        "mateIn1",       "mateIn2",      "mateIn3",       "mate",      "backRankMate",
        "smotheredMate", "fork",         "pin",           "skewer",    "discoveredAttack",
        "doubleCheck",   "hangingPiece", "trappedPiece",  "promotion", "sacrifice",
        "deflection",    "attraction",   "defensiveMove", "endgame",   "short",
        "long",          "crushing",     "advantage"};

    static std::optional<TrainingTheme> Parse(std::string_view name);
    static std::string_view Name(TrainingTheme theme) { return Names[static_cast<int>(theme)]; }
    static uint32_t Bit(TrainingTheme theme) { return 1u << static_cast<int>(theme); }
};
