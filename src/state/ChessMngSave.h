#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/HistoryMove.h"
#include "rules/Move.h"

class ChessMng;
class GameData;

// The rules engine's side of saving and resuming: the position into GameData and back. Kept with
// the stored records, which the rules library below them does not know.
struct ChessMngSave {
    // Stores the position unless it is still the start text; false when nothing was stored.
    static bool SaveToData(ChessMng& chess);
    // Stores the position a search began on (history newest first), not the live board.
    static void SaveToDataFromBackup(const std::vector<HistoryMove>& history,
                                     const std::string& fen, int64_t hash,
                                     const std::string& hashCounts);
    // Each move of a rebuilt game, played on the position it was played in, with its log number
    // ("1", "", "2", ... from the oldest move).
    using MoveLogWriter = std::function<void(const Move& move, const std::string& number)>;
    // Puts the stored game (of GameData::Instance() by default) on the board; false (logged)
    // when it cannot be used, and the board then holds no game worth playing.
    static bool LoadData(ChessMng& chess, const MoveLogWriter& log = {});
    static bool LoadData(ChessMng& chess, const GameData& data, const MoveLogWriter& log = {});
    static void LoadHistory(ChessMng& chess, const GameData& data);
    static void LoadHash(ChessMng& chess, const GameData& data);
};
