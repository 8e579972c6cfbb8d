#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "training/TrainingLibrary.h"
#include "training/TrainingProgress.h"

// Which puzzle comes next. Among the puzzles allowed, those nearest the target rating are
// preferred: the narrowest band of Band steps around it that holds any, one of them at random.
// Unseen puzzles come before seen ones, however far.
class PuzzlePicker {
public:
    static constexpr int Band = 100;
    // What the difficulty choice adds to the player's rating.
    static constexpr int DifficultyStep = 200;
    // A streak's n-th puzzle (from 0) aims at StreakStart + n * StreakStep.
    static constexpr int StreakStart = 800;
    static constexpr int StreakStep = 60;
    // The day's puzzle comes from this band, the same for every player.
    static constexpr int DailyLow = 1200;
    static constexpr int DailyHigh = 1900;

    static int Target(double rating, TrainingProgress::Difficulty difficulty);

    // A rated puzzle for the player: of the chosen theme (all when empty), not the one just
    // played (`last`, when another exists). Nothing when the library is empty.
    static std::optional<int> Rated(const TrainingLibrary& library,
                                    const TrainingProgress& progress, std::string_view last,
                                    uint64_t random);
    // The streak's next puzzle; `used` says which were played in this run.
    static std::optional<int> Streak(const TrainingLibrary& library, int index,
                                     const std::function<bool(int)>& used, uint64_t random);
    // The day's puzzle, from the date alone ("YYYY-MM-DD").
    static std::optional<int> Daily(const TrainingLibrary& library, std::string_view date);

    // Of the puzzles `allowed` lets through, one nearest the target as above, unseen first.
    static std::optional<int> Nearest(const TrainingLibrary& library, int target,
                                      const std::function<bool(int)>& allowed,
                                      const std::function<bool(int)>& seen, uint64_t random);
};
