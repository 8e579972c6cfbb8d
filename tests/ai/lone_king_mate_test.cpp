// The computer mates a lone king against stockfish's best defence, through chess-uci as a GUI
// would run it. Needs stockfish (CI installs it); skipped without.
#include <gtest/gtest.h>

#include "Endgames.h"
#include "UciPipe.h"

namespace {

struct Ending {
    int level;
    const char* pieces;
};

// The tool's full set is `strength endgames`; here two positions of each, one per colour.
const Ending Endings[] = {{3, "Q"}, {3, "R"}, {4, "Q"}, {4, "R"}, {5, "Q"}, {5, "R"}, {5, "BB"}};

TEST(LoneKingMateTest, MatesWithinTheFiftyMoveRule) {
    const std::string stockfishProgram = uci_tools::UciPipe::FindStockfish();
    if (stockfishProgram.empty()) GTEST_SKIP() << "no stockfish";
    uci_tools::UciPipe engine(CHESS_UCI_PROGRAM, {});
    uci_tools::UciPipe stockfish(stockfishProgram, uci_tools::RepeatableStockfish);
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(stockfish.ok());
    for (const Ending& ending : Endings) {
        engine.SetOption("Level", std::to_string(ending.level));
        for (const std::string& fen : strength::RandomEndgames(ending.pieces, 2, 7)) {
            const strength::MateRecord record =
                strength::PlayEndgame(fen, {&engine, "go"}, {&stockfish, "go nodes 20000"});
            EXPECT_TRUE(record.mated) << "level " << ending.level << " K" << ending.pieces << "K "
                                      << fen << ": " << record.end;
            EXPECT_LE(record.moves, 50) << fen;
        }
    }
}

}  // namespace
