/*
 * Keeps the stars as a string of digits that is read from the preference store on each query,
 * while two static values hold the current attempt until RecordSolve scores and stores it.
 */
#include "puzzles/PuzzleStars.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"

using platform::Log;
using platform::PreferenceStore;

namespace {

std::string Stored() {
    return PreferenceStore::instance().getString(PuzzleStars::Key);
}

int Digit(char c) {
    return c >= '0' && c <= '0' + PuzzleStars::Most ? c - '0' : -1;
}

}  // namespace

// Further retries cost nothing more: a hint and five tries still give 3 - 1 - 1 = 1.
int PuzzleStars::ForSolve(bool hintUsed, int tries) {
    const bool retried = tries > 1;
    return Most - (hintUsed ? 1 : 0) - (retried ? 1 : 0);
}

int PuzzleStars::Of(int level) {
    const std::string stored = Stored();
    if (level < 1 || level > static_cast<int>(stored.size())) return 0;
    const int stars = Digit(stored[level - 1]);
    if (stars >= 0) return stars;
    Log::warning(std::string(Key) + " holds no star count for level " + std::to_string(level) +
                 "; none are shown");
    return 0;
}

void PuzzleStars::Record(int level, int stars) {
    if (level < 1 || stars < 1) return;
    stars = std::min(stars, Most);
    // A damaged entry reads as 0 here, so a solve replaces it.
    if (Of(level) >= stars) return;
    std::string stored = Stored();
    // Levels passed over are filled with '0': two stars for level 5 turn "3" into "30002".
    if (static_cast<int>(stored.size()) < level) stored.resize(level, '0');
    // A damaged digit elsewhere stays as it is: only this level's entry is written.
    stored[level - 1] = static_cast<char>('0' + stars);
    PreferenceStore::instance().setString(Key, stored);
}

void PuzzleStars::BeginAttempt() {
    hintUsed_ = false;
    tries_ = 1;
}

void PuzzleStars::NoteRetry() {
    ++tries_;
}

void PuzzleStars::NoteHint() {
    hintUsed_ = true;
}

int PuzzleStars::RecordSolve(int level) {
    const int stars = ForSolve(hintUsed_, tries_);
    Record(level, stars);
    return stars;
}
