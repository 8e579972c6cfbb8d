// The computer mates a lone king against stockfish's best defence, through chess-uci as a GUI
// would run it. Needs stockfish (CI installs it); skipped without.
#include <gtest/gtest.h>

#include <memory>

#include "Endgames.h"
#include "UciPipe.h"

namespace {

struct Ending {
    int level;
    const char* pieces;
};

// The tool's full set is `strength endgames`; here two positions of each, one per colour.
const Ending Endings[] = {{3, "Q"}, {3, "R"}, {4, "Q"}, {4, "R"}, {5, "Q"}, {5, "R"}, {5, "BB"}};

// Positions of the tool's larger sets that a level once failed to mate.
struct KnownEnding {
    int level;
    const char* fen;
};
const KnownEnding Known[] = {{3, "5K2/8/8/8/8/1k6/r7/8 b - - 0 1"}};

class LoneKingMateTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string stockfishProgram = uci_tools::UciPipe::FindStockfish();
        if (stockfishProgram.empty()) GTEST_SKIP() << "no stockfish";
        engine = std::make_unique<uci_tools::UciPipe>(CHESS_UCI_PROGRAM, uci_tools::UciOptions{});
        stockfish =
            std::make_unique<uci_tools::UciPipe>(stockfishProgram, uci_tools::RepeatableStockfish);
        ASSERT_TRUE(engine->ok());
        ASSERT_TRUE(stockfish->ok());
    }

    void ExpectMate(int level, const std::string& fen) {
        engine->SetOption("Level", std::to_string(level));
        const strength::MateRecord record =
            strength::PlayEndgame(fen, {engine.get(), "go"}, {stockfish.get(), "go nodes 20000"});
        EXPECT_TRUE(record.mated) << "level " << level << " " << fen << ": " << record.end;
        EXPECT_LE(record.moves, 50) << fen;
    }

    std::unique_ptr<uci_tools::UciPipe> engine;
    std::unique_ptr<uci_tools::UciPipe> stockfish;
};

TEST_F(LoneKingMateTest, MatesWithinTheFiftyMoveRule) {
    for (const Ending& ending : Endings) {
        for (const std::string& fen : strength::RandomEndgames(ending.pieces, 2, 7))
            ExpectMate(ending.level, fen);
    }
}

TEST_F(LoneKingMateTest, MatesWhereALevelOnceCycled) {
    for (const KnownEnding& ending : Known) ExpectMate(ending.level, ending.fen);
}

}  // namespace
