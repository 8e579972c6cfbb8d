#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "training/TrainingAttempt.h"
#include "training/TrainingCoach.h"

// What the Training screen plays: rated puzzles near the player's rating, a streak of rising
// difficulty, or the day's puzzle, with the results handed to the coach. The first attempt at a
// puzzle is what counts: a wrong move or a hint fails it, a retry changes nothing.
class TrainingSession {
public:
    enum class Mode { Rated, Streak, Daily };

    struct Outcome {
        TrainingAttempt::Verdict verdict = TrainingAttempt::Verdict::Wrong;
        std::optional<int> ratingChange;  // set once, by the first attempt's result
        bool streakOver = false;
        bool newBest = false;
    };

    TrainingSession(TrainingCoach& coach, uint64_t seed);

    // False when there is no puzzle to play (an empty library, a puzzle that does not load).
    bool StartRated();
    bool StartStreak();
    bool StartDaily(const std::string& date);
    // The mode's next puzzle (rated and streak; the day has one).
    bool Next();

    Mode CurrentMode() const { return mode_; }
    const TrainingPuzzle* Puzzle() const { return puzzle_; }
    TrainingAttempt& Attempt() { return attempt_; }
    const TrainingAttempt& Attempt() const { return attempt_; }

    Outcome Play(const Move& move);
    // The solution's move now; nothing in a streak, where it would end the run.
    std::optional<Move> Hint();
    // The same puzzle from the solver's first move; not after a streak is over.
    bool Retry();

    int StreakLength() const { return streak_; }
    bool StreakOver() const { return streakOver_; }
    // The last rating change of this session's puzzles, for the header.
    std::optional<int> LastChange() const { return lastChange_; }
    const std::string& Date() const { return date_; }

private:
    bool Open(std::optional<int> index);
    // The first attempt's result, for the modes that keep one.
    void Record(bool solved, Outcome& outcome);

    TrainingCoach& coach_;
    TrainingAttempt attempt_;
    std::mt19937_64 random_;
    Mode mode_ = Mode::Rated;
    const TrainingPuzzle* puzzle_ = nullptr;
    bool recorded_ = false;
    int streak_ = 0;
    bool streakOver_ = false;
    std::set<int> streakPlayed_;
    std::optional<int> lastChange_;
    std::string date_;
};
