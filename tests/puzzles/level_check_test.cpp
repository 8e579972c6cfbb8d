// The level verifier refuses files that break the puzzle rules (judged by the game's engine
// alone here; the ctest run over the shipped files adds stockfish).
#include <gtest/gtest.h>

#include "LevelCheck.h"

namespace {

// A level text judged as if it were the file of the given number; the number matters because the
// rules depend on it.
struct LevelCase {
    const char* name;
    int file;
    const char* text;
    const char* fault;  // part of the expected fault, "" for none
};

class LevelCheckTest : public ::testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(LevelCheckTest, JudgesTheFile) {
    const LevelCase c = GetParam();
    const puzzles::LevelReport report = puzzles::CheckLevel(c.file, c.text, nullptr);
    std::string faults;
    // All faults are joined, so a bad file passes its case when the expected one is among several,
    // while a good file must have none.
    for (const std::string& fault : report.faults) faults += fault + "; ";
    if (*c.fault == 0) {
        EXPECT_EQ(faults, "");
        EXPECT_FALSE(report.keyMove.empty());
    } else {
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

// File 0 wants a mate in one and file 20 a mate in two, and the last number of the text has to fit
// the file: 19 passes for file 20, but 20 does not. In TwoMatingMoves both Ra8 and Rb8 mate, hence
// "2 first moves". ShorterThanClaimed puts a mate in one into file 20, hence "fewer than 2".
INSTANTIATE_TEST_SUITE_P(
    Files, LevelCheckTest,
    ::testing::Values(
        LevelCase{"MateInOne", 0, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 w - - 0 1", ""},
        LevelCase{"MateInTwo", 20, "5k2/8/1P5P/PB4N1/2K2rp1/2P5/8/4RR2 w - - 0 19", ""},
        LevelCase{"LineBreak", 0, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 w - - 0 1\n", "as the game"},
        LevelCase{"OneMoveBelowItsFile", 5, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 w - - 0 1",
                  "fullmove number 1"},
        LevelCase{"TwoMovesWrongLimit", 20, "5k2/8/1P5P/PB4N1/2K2rp1/2P5/8/4RR2 w - - 0 20",
                  "fullmove number 20"},
        LevelCase{"BlackToMove", 0, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 b - - 0 1", "Black to move"},
        LevelCase{"TwoMatingMoves", 0, "6k1/5ppp/8/8/8/8/5PPP/RR4K1 w - - 0 1", "2 first moves"},
        LevelCase{"ShorterThanClaimed", 20, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 w - - 0 19",
                  "fewer than 2"},
        LevelCase{"NoMate", 0, "6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", "0 first moves"},
        LevelCase{"WhiteMated", 0, "6k1/5ppp/8/8/8/8/5PPP/2r3K1 w - - 0 1", "already mate"},
        LevelCase{"NoFileOfThatNumber", 60, "6k1/5ppp/8/8/8/2q5/5PPP/3R2K1 w - - 0 60", "no level"},
        LevelCase{"Refused", 0, "6k1/5ppp/8/8 w - - 0 1", "refuse"}),
    [](const auto& info) { return std::string(info.param.name); });
