/*
 * Runs one puzzle at a time for the rated, streak and daily modes. The Start methods set the mode,
 * and Open loads the picked puzzle into the attempt and clears recorded_. Play and Hint then pass
 * results through Record, which lets only the first one per opened puzzle reach the coach.
 */
#include "training/TrainingSession.h"

#include "training/PuzzlePicker.h"

TrainingSession::TrainingSession(TrainingCoach& coach, uint64_t seed)
    : coach_(coach), random_(seed) {}

bool TrainingSession::StartRated() {
    mode_ = Mode::Rated;
    return Next();
}

bool TrainingSession::StartStreak() {
    mode_ = Mode::Streak;
    streak_ = 0;
    streakOver_ = false;
    streakPlayed_.clear();
    return Next();
}

bool TrainingSession::StartDaily(const std::string& date) {
    mode_ = Mode::Daily;
    date_ = date;
    return Open(PuzzlePicker::Daily(coach_.Library(), date));
}

bool TrainingSession::Next() {
    const TrainingLibrary& library = coach_.Library();
    switch (mode_) {
        case Mode::Rated:
            // The current puzzle's id goes to the picker, or an empty one before the first puzzle.
            return Open(PuzzlePicker::Rated(library, coach_.Progress(),
                                            puzzle_ ? std::string_view(puzzle_->id) : "",
                                            random_()));
        case Mode::Streak:
            if (streakOver_) return false;
            return Open(PuzzlePicker::Streak(
                library, streak_, [this](int i) { return streakPlayed_.contains(i); }, random_()));
        case Mode::Daily:
            break;
    }
    return false;
}

bool TrainingSession::Open(std::optional<int> index) {
    if (!index) return false;
    const TrainingPuzzle& puzzle = coach_.Library().Puzzles()[*index];
    // When Begin fails, puzzle_ and recorded_ keep their values and the index is not marked as
    // played in the streak.
    if (!attempt_.Begin(puzzle)) return false;
    puzzle_ = &puzzle;
    recorded_ = false;
    if (mode_ == Mode::Streak) streakPlayed_.insert(*index);
    return true;
}

void TrainingSession::Record(bool solved, Outcome& outcome) {
    if (recorded_ || !puzzle_) return;
    recorded_ = true;
    if (mode_ == Mode::Streak) {
        if (solved) {
            ++streak_;
        } else {
            // The failed puzzle is not counted: three solved and then a miss records a streak of
            // 3.
            streakOver_ = true;
            outcome.streakOver = true;
            outcome.newBest = coach_.RecordStreak(streak_);
        }
        return;
    }
    if (mode_ == Mode::Daily) coach_.RecordDaily(date_, solved);
    outcome.ratingChange = coach_.RecordRated(*puzzle_, solved);
    if (outcome.ratingChange) lastChange_ = outcome.ratingChange;
}

TrainingSession::Outcome TrainingSession::Play(const Move& move) {
    Outcome outcome;
    // With no puzzle or a finished one, the outcome keeps its default verdict, Wrong, but nothing
    // is recorded.
    if (!puzzle_ || attempt_.Finished()) return outcome;
    outcome.verdict = attempt_.Try(move);
    if (outcome.verdict == TrainingAttempt::Verdict::Wrong) Record(false, outcome);
    if (outcome.verdict == TrainingAttempt::Verdict::Solved) {
        Record(!attempt_.Mistaken(), outcome);
        // The day's puzzle counts as solved however it was solved.
        if (mode_ == Mode::Daily) coach_.RecordDaily(date_, true);
    }
    return outcome;
}

std::optional<Move> TrainingSession::Hint() {
    if (!puzzle_ || mode_ == Mode::Streak || attempt_.Finished()) return std::nullopt;
    Outcome ignored;
    // The hint counts as a failure before it is given, so solving afterwards cannot earn a rated
    // success; the change still reaches lastChange_.
    Record(false, ignored);
    return attempt_.Hint();
}

bool TrainingSession::Retry() {
    if (!puzzle_ || (mode_ == Mode::Streak && streakOver_)) return false;
    // recorded_ stays set, so a replay leaves the rating alone.
    attempt_.Restart();
    return true;
}
