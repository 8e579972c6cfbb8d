// Putting a game back after a search stopped with its line still on the board.
#include <gtest/gtest.h>

#include "ai/PositionBackup.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

void Play(ChessMng& chess, const std::vector<std::string>& moves) {
    for (const std::string& text : moves) {
        bool played = false;
        for (const Move& move : chess.GetMove(true, -1)) {
            if (Helper::GetAlge(move.from) + Helper::GetAlge(move.to) == text) {
                played = chess.ExecuteMove(move, true);
                break;
            }
        }
        ASSERT_TRUE(played) << text;
    }
}

struct Position {
    std::string fen;
    size_t moves;
    int64_t hash;
    std::string counts;
    explicit Position(const ChessMng& chess)
        : fen(chess.GenerateFEN()),
          moves(chess.History.size()),
          hash(chess.CurrentHash),
          counts(chess.GetHashDicttoString()) {}
    bool operator==(const Position&) const = default;
};

void PrintTo(const Position& position, std::ostream* os) {
    *os << position.fen << " after " << position.moves << " moves";
}

// A game whose counters the moves took past what a FEN may state, then a stopped search.
TEST(PositionBackupTest, RestoresTheGameWhateverItsCounters) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart("4k3/8/8/8/8/8/8/R3K3 w - - 150 9000"));
    Play(chess, {"e1d1", "e8d8", "d1e1"});
    const Position before(chess);
    ASSERT_EQ(before.fen, "3k4/8/8/8/8/8/8/R3K3 b - - 153 9001");
    const PositionBackup backup = PositionBackup::Take(chess);
    Play(chess, {"d8e8", "a1a7"});  // the searched line
    EXPECT_TRUE(backup.Restore(chess));
    EXPECT_EQ(Position(chess), before);
    // The moves before the backup can still be taken back.
    EXPECT_EQ(Helper::GetAlge(chess.UndoMove().to), "e1");
}

// Should the FEN not load, the line is taken back instead of staying on the board.
TEST(PositionBackupTest, AFenThatDoesNotLoadIsReplacedByTakingTheLineBack) {
    ChessMng chess;
    ASSERT_TRUE(chess.GameStart(ChessMng::DefaultPos));
    Play(chess, {"e2e4", "e7e5"});
    const Position before(chess);
    PositionBackup backup = PositionBackup::Take(chess);
    backup.fen = "not a position";
    Play(chess, {"g1f3", "b8c6", "f1b5"});
    platform::LogCapture log;
    EXPECT_TRUE(backup.Restore(chess));
    EXPECT_EQ(Position(chess), before);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "took the searched moves back"));
}

}  // namespace
