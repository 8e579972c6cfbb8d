#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "training/Glicko2.h"

// What the player has done in Training: the puzzle rating, its history (one value a rated
// puzzle), the first attempt's result of every rated puzzle, the best streak, the days' puzzles
// and the choices of the Training screen. Kept as one JSON object in the training store.
struct TrainingProgress {
    // The newest values of the history kept for the graph.
    static constexpr size_t HistoryKept = 500;

    enum class Difficulty { Easier = -1, Normal = 0, Harder = 1 };

    Glicko2::Rating rating;
    std::vector<int> history;
    std::map<std::string, bool, std::less<>> results;  // puzzle id -> solved at the first attempt
    int bestStreak = 0;
    std::map<std::string, bool, std::less<>> daily;  // "YYYY-MM-DD" -> solved
    Difficulty difficulty = Difficulty::Normal;
    std::string theme;  // the theme's library name; empty for all

    nlohmann::json ToJson() const;
    // Nothing, with the reason in fault, for a value that is no progress record.
    static std::optional<TrainingProgress> FromJson(const nlohmann::json& value,
                                                    std::string* fault = nullptr);
};
