/*
 * Books puzzle results and screen choices into one progress record held in memory. The record is
 * loaded from the store when a coach is constructed; afterwards reads are answered from memory,
 * and a change is written back whole through Keep. One shared coach is created on the first
 * Instance() call. Use replaces it and Reset destroys it, so a reference taken from Instance()
 * earlier must not be used after either.
 */
#include "training/TrainingCoach.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "state/DateTime.h"
#include "training/TrainingStore.h"

namespace {

std::unique_ptr<TrainingCoach>& Game() {
    static std::unique_ptr<TrainingCoach> coach;
    return coach;
}

}  // namespace

TrainingCoach& TrainingCoach::Instance() {
    std::unique_ptr<TrainingCoach>& coach = Game();
    if (!coach)
        coach =
            std::make_unique<TrainingCoach>(TrainingLibrary::Shipped(), TrainingStore::instance());
    return *coach;
}

void TrainingCoach::Reset() {
    Game().reset();
}

void TrainingCoach::Use(const TrainingLibrary& library, TrainingStore& store) {
    Game() = std::make_unique<TrainingCoach>(library, store);
}

TrainingCoach::TrainingCoach(const TrainingLibrary& library, TrainingStore& store)
    : library_(library), store_(store), progress_(store.Load()) {}

int TrainingCoach::Rating() const {
    return static_cast<int>(std::lround(progress_.rating.rating));
}

std::optional<int> TrainingCoach::RecordRated(const TrainingPuzzle& puzzle, bool solved) {
    // emplace refuses an id that is already there, so the first outcome stays on record and a
    // retry returns before the rating, the history or the store is touched.
    if (!progress_.results.emplace(puzzle.id, solved).second) return std::nullopt;
    // The change is the difference of two rounded ratings, so it agrees with the numbers on
    // screen: 1499.6 to 1507.4 reads as 1500 to 1507 and returns 7.
    const int before = Rating();
    const Glicko2::Game game{static_cast<double>(puzzle.rating), PuzzleDeviation,
                             solved ? 1.0 : 0.0};
    progress_.rating = Glicko2::Update(progress_.rating, {&game, 1}, Tau);
    progress_.history.push_back(Rating());
    // A call adds one value, so dropping the single oldest one holds a full history at
    // HistoryKept.
    if (progress_.history.size() > TrainingProgress::HistoryKept)
        progress_.history.erase(progress_.history.begin());
    Keep();
    return Rating() - before;
}

bool TrainingCoach::RecordStreak(int length) {
    if (length <= progress_.bestStreak) return false;
    progress_.bestStreak = length;
    Keep();
    return true;
}

void TrainingCoach::RecordDaily(const std::string& date, bool solved) {
    // operator[] creates a missing day as false, so a failed first try is recorded too; the "or"
    // below then lets a day go from false to true but not back.
    bool& entry = progress_.daily[date];
    entry = entry || solved;
    Keep();
}

bool TrainingCoach::DailySolved(const std::string& date) const {
    const auto it = progress_.daily.find(date);
    return it != progress_.daily.end() && it->second;
}

void TrainingCoach::SetDifficulty(TrainingProgress::Difficulty difficulty) {
    progress_.difficulty = difficulty;
    Keep();
}

void TrainingCoach::SetTheme(const std::string& theme) {
    progress_.theme = theme;
    Keep();
}

TrainingCoach::ThemeResult TrainingCoach::ResultsIn(int theme) const {
    ThemeResult result;
    for (const TrainingPuzzle& puzzle : library_.Puzzles()) {
        if (theme >= 0 && !puzzle.Has(static_cast<TrainingTheme>(theme))) continue;
        ++result.puzzles;
        const auto it = progress_.results.find(puzzle.id);
        if (it == progress_.results.end()) continue;
        ++result.tried;
        if (it->second) ++result.solved;
    }
    return result;
}

std::string TrainingCoach::Today() {
    const auto day = std::chrono::floor<std::chrono::days>(LocalNow());
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

void TrainingCoach::Keep() {
    store_.Save(progress_);
}
