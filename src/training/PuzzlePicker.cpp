#include "training/PuzzlePicker.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// FNV-1a: the same number for the same text on every device.
uint64_t Hash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

int PuzzlePicker::Target(double rating, TrainingProgress::Difficulty difficulty) {
    return static_cast<int>(std::lround(rating)) + static_cast<int>(difficulty) * DifficultyStep;
}

std::optional<int> PuzzlePicker::Nearest(const TrainingLibrary& library, int target,
                                         const std::function<bool(int)>& allowed,
                                         const std::function<bool(int)>& seen, uint64_t random) {
    const std::vector<TrainingPuzzle>& puzzles = library.Puzzles();
    const int count = static_cast<int>(puzzles.size());
    // The narrowest band (in steps) holding a puzzle, for unseen [0] and seen [1] ones.
    int nearest[2] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    auto steps = [&](int i) { return (std::abs(puzzles[i].rating - target) + Band - 1) / Band; };
    for (int i = 0; i < count; ++i) {
        if (!allowed(i)) continue;
        int& best = nearest[seen(i) ? 1 : 0];
        best = std::min(best, std::max(1, steps(i)));
    }
    const int kind = nearest[0] != std::numeric_limits<int>::max() ? 0 : 1;
    if (nearest[kind] == std::numeric_limits<int>::max()) return std::nullopt;
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (allowed(i) && (seen(i) ? 1 : 0) == kind && std::max(1, steps(i)) <= nearest[kind])
            candidates.push_back(i);
    return candidates[random % candidates.size()];
}

std::optional<int> PuzzlePicker::Rated(const TrainingLibrary& library,
                                       const TrainingProgress& progress, std::string_view last,
                                       uint64_t random) {
    const std::optional<TrainingTheme> theme = TrainingThemes::Parse(progress.theme);
    const std::vector<TrainingPuzzle>& puzzles = library.Puzzles();
    auto ofTheme = [&](int i) { return !theme || puzzles[i].Has(*theme); };
    auto seen = [&](int i) { return progress.results.contains(puzzles[i].id); };
    const int target = Target(progress.rating.rating, progress.difficulty);
    std::optional<int> pick = Nearest(
        library, target, [&](int i) { return ofTheme(i) && puzzles[i].id != last; }, seen, random);
    // The theme may hold only the puzzle just played.
    return pick ? pick : Nearest(library, target, ofTheme, seen, random);
}

std::optional<int> PuzzlePicker::Streak(const TrainingLibrary& library, int index,
                                        const std::function<bool(int)>& used, uint64_t random) {
    return Nearest(
        library, StreakStart + index * StreakStep, [](int) { return true; }, used, random);
}

std::optional<int> PuzzlePicker::Daily(const TrainingLibrary& library, std::string_view date) {
    const std::vector<TrainingPuzzle>& puzzles = library.Puzzles();
    if (puzzles.empty()) return std::nullopt;
    std::vector<int> band;
    for (size_t i = 0; i < puzzles.size(); ++i)
        if (puzzles[i].rating >= DailyLow && puzzles[i].rating <= DailyHigh)
            band.push_back(static_cast<int>(i));
    const uint64_t hash = Hash(date);
    if (band.empty()) return static_cast<int>(hash % puzzles.size());
    return band[hash % band.size()];
}
