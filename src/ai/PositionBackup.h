#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/HistoryMove.h"

class ChessMng;

// Everything that makes up a game position beyond its FEN: the moves that can be taken back,
// the position hash and the repetition counts. A search stopped early leaves the board holding
// its line; this puts the game back exactly as it was.
struct PositionBackup {
    std::string fen;
    std::vector<HistoryMove> history;  // newest move first
    int64_t hash = 0;
    std::string hashCounts;

    static PositionBackup Take(const ChessMng& chess);
    // Returns false, with a log line, when neither the FEN loads nor taking the moves played
    // since the backup back reaches it (the board is then unusable).
    bool Restore(ChessMng& chess) const;

private:
    bool Unwind(ChessMng& chess) const;
};
