/*
 * Lets Stockfish choose the computer's move on a worker thread, with the program's own search to
 * fall back on. The calling thread gathers the legal moves, the game so far and the clocks, and
 * hands them to the worker as values. The worker matches the engine's answer against those legal
 * moves and stores resultMove before it clears thinking. An answer that matches none leads to
 * Think, unless a stop was requested.
 */
#include <algorithm>

#include "ai/ChessAIMng.h"
#include "ai/PositionBackup.h"
#include "engine/StrongPlayer.h"
#include "engine/UciPipe.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

// The game's clocks for Stockfish's own division of them; none in an untimed game. The limits
// carry no increment: Stockfish divides what is left.
std::optional<engine::StrongPlayer::Clock> GameClock(const SearchLimits& limits) {
    if (!limits.clocked || !limits.whiteClock || !limits.blackClock) return std::nullopt;
    // The clocks count seconds and the engine takes milliseconds: 12.5 becomes 12500.
    return engine::StrongPlayer::Clock{static_cast<int>(limits.whiteClock->load() * 1000),
                                       static_cast<int>(limits.blackClock->load() * 1000), 0};
}

}  // namespace

bool ChessAIMng::StrongLevelsAvailable() {
    return !engine::UciPipe::FindStockfish().empty();
}

// False means that Stockfish was not found; when BeginWorker declines, the result is still true.
bool ChessAIMng::StartStrongMove(int level, int fallbackDepth) {
    if (!StrongLevelsAvailable()) {
        platform::Log::warning("Level " + std::to_string(level) +
                               " needs Stockfish, which is not there; playing as Expert");
        return false;
    }
    if (!strong_) strong_ = std::make_unique<engine::StrongPlayer>();
    std::vector<Move> legal = chessMng.GetMove(true, -1);
    if (!BeginWorker("A strong level's move")) return true;
    // The game from its start, on a copy of the board: Stockfish then knows the repetitions.
    std::string start = FenBackup;
    std::vector<std::string> moves;
    ChessMng copy;
    const PositionBackup backup{FenBackup, HistoryBackup, HashBackup, HashCountsBackup};
    if (backup.Restore(copy)) {
        bool first = true;
        const bool replayed = copy.ReplayHistory(
            [&moves](const Move& move) { moves.push_back(engine::UciText(move)); },
            [&](const Move&) {
                // Only the first call sets start, so that it is the position the collected moves
                // begin from.
                if (first) start = copy.GenerateFEN();
                first = false;
            });
        if (!replayed) {
            // A list cut off midway would lead to another position, so start and moves are reset
            // together.
            start = FenBackup;
            moves.clear();
        }
    }
    worker = std::thread(&ChessAIMng::ThinkStrong, this, std::move(start), std::move(moves), level,
                         GameClock(limits_), std::move(legal), fallbackDepth);
    return true;
}

void ChessAIMng::ThinkStrong(std::string fen, std::vector<std::string> moves, int level,
                             std::optional<engine::StrongPlayer::Clock> clock,
                             std::vector<Move> legal, int fallbackDepth) {
    const std::string text = strong_->Play(fen, moves, level, clock, &ForceQuit);
    const auto found = std::find_if(legal.begin(), legal.end(), [&text](const Move& move) {
        return engine::UciText(move) == text;
    });
    // After a stop, an unmatched answer gives Move::Empty instead of starting another search.
    if (found != legal.end() || ForceQuit) {
        resultMove = found != legal.end() ? *found : Move::Empty;
        thinking.store(false, std::memory_order_release);
        return;
    }
    platform::Log::warning("Stockfish gave no legal move (\"" + text +
                           "\"); the own search plays this one");
    // Think clears thinking itself when it ends.
    Think(fallbackDepth);
}
