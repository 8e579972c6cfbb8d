#include "ai/PositionBackup.h"

#include <charconv>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

// Splits the two move counters off a FEN written by GenerateFEN.
bool SplitCounters(const std::string& fen, std::string& placement, int32_t& halfRound,
                   int32_t& round) {
    const size_t roundAt = fen.rfind(' ');
    if (roundAt == std::string::npos || roundAt == 0) return false;
    const size_t halfAt = fen.rfind(' ', roundAt - 1);
    if (halfAt == std::string::npos) return false;
    const char* text = fen.data();
    const auto half = std::from_chars(text + halfAt + 1, text + roundAt, halfRound);
    const auto full = std::from_chars(text + roundAt + 1, text + fen.size(), round);
    if (half.ec != std::errc{} || full.ec != std::errc{}) return false;
    placement = fen.substr(0, halfAt);
    return true;
}

}  // namespace

PositionBackup PositionBackup::Take(const ChessMng& chess) {
    PositionBackup backup;
    backup.fen = chess.GenerateFEN();
    backup.history.assign(chess.History.rbegin(), chess.History.rend());
    backup.hash = chess.CurrentHash;
    backup.hashCounts = chess.GetHashDicttoString();
    return backup;
}

bool PositionBackup::Restore(ChessMng& chess) const {
    // Moves played after a FEN with high counters may take them past what the reader accepts
    // from outside; the position itself was reached, so the counters go back as they were.
    std::string placement;
    int32_t halfRound = 0, round = 1;
    if (!SplitCounters(fen, placement, halfRound, round) || !chess.Load(placement + " 0 1")) {
        return Unwind(chess);
    }
    chess.HalfRound = halfRound;
    chess.Round = round;
    // Load empties the history; the oldest record goes back first so the newest ends on top.
    chess.History.assign(history.rbegin(), history.rend());
    chess.CurrentHash = hash;
    chess.LoadHashDictfromString(hashCounts);
    return true;
}

bool PositionBackup::Unwind(ChessMng& chess) const {
    // The searched line lies on top of the game's moves.
    while (chess.History.size() > history.size()) chess.UndoMove();
    if (chess.History.size() == history.size() && chess.CurrentHash == hash) {
        platform::Log::warning("Restoring the position: FEN \"" + fen +
                               "\" did not load; took the searched moves back instead");
        return true;
    }
    platform::Log::error("Restoring the position failed: cannot load FEN \"" + fen +
                         "\" and taking moves back does not reach it");
    return false;
}
