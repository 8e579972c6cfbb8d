// The move, score and node count of every search of the benchmark suite, taken from the search
// as it stood before it was made faster. Any change in generation order, ordering scores, sorting
// or pruning moves one of these numbers.
#include <string>

#include "AiTestSupport.h"
#include "SearchSuite.h"

namespace {

struct Pinned {
    const char* move = "";
    int score = 0;
    uint64_t nodes = 0;
};

struct Mode {
    const char* name;
    int level;
    bool hint;
    Pinned expected[std::size(SuitePositions)];
};

// Test listings name a mode rather than dump its bytes.
void PrintTo(const Mode& mode, std::ostream* os) {
    *os << mode.name;
}

const Mode Modes[] = {
#include "suite_pins.inc"
};

class SuitePinTest : public AiTest, public testing::WithParamInterface<Mode> {};

TEST_P(SuitePinTest, SameChoiceScoreAndTree) {
    const Mode& mode = GetParam();
    SetLevel(mode.level);
    const int depth = mode.hint ? 3 : ai.DepthSet[mode.level - 1];
    int lastScore = 0;
    ai.OnIterationDone = [&](int, int score) { lastScore = score; };
    std::string actual;
    for (size_t i = 0; i < std::size(SuitePositions); ++i) {
        Start(SuitePositions[i]);
        ai.Think(depth);
        const Pinned& pin = mode.expected[i];
        EXPECT_EQ(Text(ai.resultMove), pin.move) << SuitePositions[i];
        EXPECT_EQ(lastScore, pin.score) << SuitePositions[i];
        EXPECT_EQ(ai.Nodes, pin.nodes) << SuitePositions[i];
        actual += "{\"" + Text(ai.resultMove) + "\", " + std::to_string(lastScore) + ", " +
                  std::to_string(ai.Nodes) + "},\n";
    }
    if (HasFailure()) ADD_FAILURE() << "searched now:\n" << actual;
}

INSTANTIATE_TEST_SUITE_P(Levels, SuitePinTest, testing::ValuesIn(Modes),
                         [](const testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
