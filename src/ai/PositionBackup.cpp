#include "ai/PositionBackup.h"

#include "platform/base/Log.h"
#include "rules/ChessMng.h"

PositionBackup PositionBackup::Take(const ChessMng& chess) {
    PositionBackup backup;
    backup.fen = chess.GenerateFEN();
    backup.history.assign(chess.History.rbegin(), chess.History.rend());
    backup.hash = chess.CurrentHash;
    backup.hashCounts = chess.GetHashDicttoString();
    return backup;
}

bool PositionBackup::Restore(ChessMng& chess) const {
    if (!chess.Load(fen)) {
        platform::Log::error("Restoring the position failed: cannot load FEN \"" + fen + "\"");
        return false;
    }
    // Load empties the history; the oldest record goes back first so the newest ends on top.
    chess.History.assign(history.rbegin(), history.rend());
    chess.CurrentHash = hash;
    chess.LoadHashDictfromString(hashCounts);
    return true;
}
