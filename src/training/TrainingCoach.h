#pragma once

#include <optional>
#include <string>

#include "training/TrainingLibrary.h"
#include "training/TrainingProgress.h"

class TrainingStore;

// The player's progress in Training over the library, kept in the store after every change.
class TrainingCoach {
public:
    // Glicko-2's system constant: how fast the volatility may move. 0.5 sits in the range the
    // paper recommends (0.3 to 1.2) and keeps a lucky run from swinging the rating.
    static constexpr double Tau = 0.5;
    // A puzzle's rating is taken as known this well (its deviation as an opponent).
    static constexpr double PuzzleDeviation = 80;
    // Above this deviation the rating is shown as provisional.
    static constexpr double ProvisionalDeviation = 110;

    // The game's coach over the shipped library and store.
    static TrainingCoach& Instance();
    // Forgets the game's coach: the next Instance() reads the store again.
    static void Reset();
    // The game's coach over another library and store from now on (both must outlive it).
    static void Use(const TrainingLibrary& library, TrainingStore& store);

    TrainingCoach(const TrainingLibrary& library, TrainingStore& store);

    const TrainingLibrary& Library() const { return library_; }
    const TrainingProgress& Progress() const { return progress_; }
    bool Provisional() const { return progress_.rating.deviation > ProvisionalDeviation; }
    int Rating() const;

    // The first attempt at a rated puzzle: the rating's change (rounded), or nothing when the
    // puzzle was attempted before (a retry changes nothing).
    std::optional<int> RecordRated(const TrainingPuzzle& puzzle, bool solved);
    // A finished streak of `length` puzzles; true when it is a new best.
    bool RecordStreak(int length);
    // The day's puzzle attempted; a solve is kept even if a later try fails.
    void RecordDaily(const std::string& date, bool solved);
    bool DailySolved(const std::string& date) const;
    void SetDifficulty(TrainingProgress::Difficulty difficulty);
    void SetTheme(const std::string& theme);

    struct ThemeResult {
        int puzzles = 0;
        int tried = 0;
        int solved = 0;
    };
    // For a theme index of TrainingThemes, or all puzzles for -1.
    ThemeResult ResultsIn(int theme) const;

    // Today's date on this device, "YYYY-MM-DD".
    static std::string Today();

private:
    void Keep();

    const TrainingLibrary& library_;
    TrainingStore& store_;
    TrainingProgress progress_;
};
