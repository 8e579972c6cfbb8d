// The training library's rules: themes from the solution, the file format and its faults, and
// ratings by rank of difficulty. The ctest runs over the shipped file add the whole library
// and stockfish's second opinion.
#include <gtest/gtest.h>

#include <algorithm>

#include "TrainingLibrary.h"
#include "TrainingThemes.h"

namespace {

struct ThemeCase {
    const char* name;
    const char* fen;  // before the opponent's move
    const char* moves;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

bool Has(const std::vector<std::string>& themes, const std::string& theme) {
    return std::find(themes.begin(), themes.end(), theme) != themes.end();
}

void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemeRuleTest : public ::testing::TestWithParam<ThemeCase> {};

}  // namespace

TEST_P(ThemeRuleTest, TagsTheSolution) {
    const ThemeCase& c = GetParam();
    const auto themes = puzzles::ThemesOf(c.fen, Words(c.moves));
    std::string all;
    for (const auto& theme : themes) all += theme + " ";
    for (const auto& theme : c.present) EXPECT_TRUE(Has(themes, theme)) << theme << " in " << all;
    for (const auto& theme : c.absent) EXPECT_FALSE(Has(themes, theme)) << theme << " in " << all;
}

INSTANTIATE_TEST_SUITE_P(
    Solutions, ThemeRuleTest,
    ::testing::Values(
        ThemeCase{"SmotheredMate",
                  "r5rk/6pp/8/6N1/8/8/8/7K b - - 0 1",
                  "a8b8 g5f7",
                  {"mateIn1", "smotheredMate", "short"},
                  {"backRankMate", "sacrifice", "long"}},
        ThemeCase{"BackRankMate",
                  "7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1",
                  "h8g8 d1d8",
                  {"mateIn1", "backRankMate", "endgame"},
                  {"smotheredMate"}},
        // Black's d-pawn takes aim at bishop and knight at once.
        ThemeCase{"PawnFork",
                  "r1bqk2r/pp1nbpp1/3p1n1p/3pp3/4P3/P1N1BN2/1PP1BPPP/R2QK2R w KQkq - 0 9",
                  "f3d2 d5d4",
                  {"fork", "short"},
                  {"pin", "hangingPiece", "endgame", "mateIn1"}},
        // Taking back on c8 is a recapture; the rook then hits both bishops from c2.
        ThemeCase{"RecaptureThenFork",
                  "r1r3k1/1b2qpp1/pp1bpn1p/4N3/1P1Pp1Q1/P3P2P/1B2BPP1/R1R3K1 w - - 2 22",
                  "c1c8 a8c8 g4h4 c8c2",
                  {"fork", "short"},
                  {"hangingPiece", "sacrifice"}},
        // A rook check along the a-file, then the bishop behind the king.
        ThemeCase{"Skewer",
                  "8/4Rp2/B6p/K1k3p1/3b2P1/5P1P/8/1r6 w - - 46 66",
                  "a5a4 b1a1 a4b3 a1a6",
                  {"skewer", "endgame"},
                  {"fork", "sacrifice"}},
        // The pawn takes an unguarded knight and opens the queen's file onto the king.
        ThemeCase{"DiscoveredCheck",
                  "r2k2r1/2b1npp1/2p4p/ppn2q1P/2pP3N/P1B4R/1P3PP1/3QRK2 b - - 1 21",
                  "f5f4 d4c5",
                  {"discoveredAttack", "hangingPiece"},
                  {"doubleCheck", "fork"}},
        ThemeCase{"PromotionToMate",
                  "8/P3k3/7R/6pP/8/2p1K3/2P1B1P1/8 b - - 0 58",
                  "e7d8 h6h7 g5g4 a7a8q",
                  {"mateIn2", "promotion", "endgame", "short"},
                  {"sacrifice"}},
        // The queen goes to h6 and stays a rook down until the mate.
        ThemeCase{"SacrificeToMate",
                  "2r3k1/p3Rp1p/3n2p1/2p5/2P1B3/2B1Q1P1/P3PP1P/5R1K b - - 0 27",
                  "c8e8 e3h6 e8e7 h6g7",
                  {"mateIn2", "sacrifice"},
                  {"defensiveMove", "hangingPiece"}},
        // Bxe5 takes the queen and pins the g7 knight, which the queen then takes with mate.
        ThemeCase{"HangingQueenAndPin",
                  "7k/5Qn1/p2NN1pp/2p5/P7/7P/1qP2PPB/3R2K1 b - - 0 35",
                  "b2e5 h2e5 h8h7 f7g7",
                  {"mateIn2", "hangingPiece", "pin"},
                  {"sacrifice", "fork"}},
        // The rook shuts the queen in on a6; the rook given for it is no sacrifice.
        ThemeCase{"TrappedQueen",
                  "2r2rk1/2qb1p1p/Qp2p1p1/3pP3/P1p5/2P1P3/2P2PPP/R1B2RK1 w - - 1 18",
                  "g2g3 c8a8 a6a8 f8a8",
                  {"trappedPiece"},
                  {"sacrifice", "attraction"}},
        // The bishop hits the queen; e4 blocks and hits the bishop.
        ThemeCase{"DefensiveBlock",
                  "r1bq1rk1/1p3pbp/2p2npP/p7/8/P1N1PB2/1PQB1PP1/R3K2R b KQ - 0 16",
                  "c8f5 e3e4",
                  {"defensiveMove"},
                  {"hangingPiece", "sacrifice"}},
        ThemeCase{"MateInFourIsLong",
                  "4r1k1/1R5p/r5pB/2pP2N1/2P5/3B3P/1R3KP1/8 b - - 0 31",
                  "e8d8 b7g7 g8f8 g5h7 f8e8 b2e2 a6e6 e2e6",
                  {"mate", "long"},
                  {"mateIn3", "short"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThemeRules, ListThemesInVocabularyOrderAndRefuseBadLines) {
    EXPECT_EQ(puzzles::ThemesOf("7k/5Qn1/p2NN1pp/2p5/P7/7P/1qP2PPB/3R2K1 b - - 0 35",
                                Words("b2e5 h2e5 h8h7 f7g7")),
              (std::vector<std::string>{"mateIn2", "pin", "hangingPiece", "short"}));
    // A line ending on the opponent's move, an illegal move, a position the rules refuse.
    EXPECT_TRUE(puzzles::ThemesOf("7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", Words("h8g8")).empty());
    EXPECT_TRUE(
        puzzles::ThemesOf("7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", Words("h8g8 d1d9")).empty());
    EXPECT_TRUE(puzzles::ThemesOf("7k/5ppp/8/8 b - - 0 1", Words("h8g8 d1d8")).empty());
}

namespace {

const char* const kGood =
    "t00001\t7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1\th8g8 d1d8\t900\t"
    "mateIn1 backRankMate endgame short\n";

struct FormatCase {
    const char* name;
    std::string text;
    const char* fault;  // part of the expected fault
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class LibraryFormatTest : public ::testing::TestWithParam<FormatCase> {};

}  // namespace

TEST(LibraryFormat, ReadsWhatItWrites) {
    const std::string text = "# comment one\n# comment two\n" + std::string(kGood);
    puzzles::TrainingLibrary library;
    std::string fault;
    ASSERT_TRUE(puzzles::ParseLibrary(text, library, fault)) << fault;
    ASSERT_EQ(library.puzzles.size(), 1u);
    EXPECT_EQ(library.comments.size(), 2u);
    EXPECT_EQ(library.puzzles[0].moves, Words("h8g8 d1d8"));
    EXPECT_EQ(library.puzzles[0].rating, 900);
    EXPECT_EQ(puzzles::LibraryText(library), text);
    EXPECT_EQ(puzzles::PuzzleFault(library.puzzles[0]), "");
}

TEST_P(LibraryFormatTest, NamesTheFaultAndItsLine) {
    puzzles::TrainingLibrary library;
    std::string fault;
    EXPECT_FALSE(puzzles::ParseLibrary(GetParam().text, library, fault));
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LibraryFormatTest,
    ::testing::Values(
        FormatCase{"CommentBelowPuzzles", std::string(kGood) + "# late\n", "line 2: a comment"},
        FormatCase{"FourFields", "t00001\tfen\th8g8\t900\n", "line 1: needs 5"},
        FormatCase{"RatingNoNumber",
                   "t00001\t7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1\th8g8 d1d8\t9x0\tshort\n",
                   "rating"},
        FormatCase{"DoubleSpace",
                   "t00001\t7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1\th8g8  d1d8\t900\tshort\n",
                   "single spaces"},
        FormatCase{"IdsOutOfOrder", std::string(kGood) + kGood, "line 2: ids out of order"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryFormat, PuzzleFaultsByTheRules) {
    const auto with = [](const char* moves, const char* themes) {
        return puzzles::TrainingPuzzle{"t00001", "7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1",
                                       Words(moves), 900, Words(themes)};
    };
    EXPECT_NE(puzzles::PuzzleFault(with("h8g8 d1d7", "short")), "");
    EXPECT_NE(puzzles::PuzzleFault(with("h8g8 d1d9", "short")).find("not legal"),
              std::string::npos);
    EXPECT_NE(puzzles::PuzzleFault(with("h8g8 d1d8 g8h8", "short")).find("solver move last"),
              std::string::npos);
    EXPECT_NE(puzzles::PuzzleFault(with("h8g8 d1d8", "mateIn1 backRankMate endgame short x"))
                  .find("unknown theme x"),
              std::string::npos);
    EXPECT_NE(puzzles::PuzzleFault(with("h8g8 d1d8", "mateIn1 short")).find("differ"),
              std::string::npos);
    // Six solver moves are one too many.
    EXPECT_NE(puzzles::PuzzleFault(with("a a a a a a a a a a a a", "short")).find("1 to 5"),
              std::string::npos);
}

TEST(LibraryBuild, RatesByDifficultyKeepsOnePerPositionAndOnlyCompleteGames) {
    const auto mined = [](int game, const char* fen, const char* moves, std::vector<int> depths) {
        puzzles::MinedPuzzle p;
        p.game = game;
        p.fen = fen;
        p.moves = Words(moves);
        p.depths = std::move(depths);
        p.best = p.second = std::vector<int>(p.depths.size(), 0);
        return p;
    };
    const char* backRank = "7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1";
    const char* smothered = "r5rk/6pp/8/6N1/8/8/8/7K b - - 0 1";
    const char* sacrifice = "2r3k1/p3Rp1p/3n2p1/2p5/2P1B3/2B1Q1P1/P3PP1P/5R1K b - - 0 27";
    const char* otherRook = "7k/5ppp/8/8/8/8/5PPP/2R3K1 b - - 0 1";
    const std::vector<puzzles::MinedPuzzle> raw = {
        mined(2, sacrifice, "c8e8 e3h6 e8e7 h6g7", {9, 1}),
        mined(0, backRank, "h8g8 d1d8", {1}),
        mined(1, backRank, "h8g8 d1d8", {1}),  // the same position again
        mined(1, otherRook, "h8g8 c1c8", {1}),
        mined(1, smothered, "a8b8 g5f7", {1}),   // Nxh7 is a capture to weigh as well
        mined(3, smothered, "a8b8 g5f7", {12}),  // beyond the complete games
        // Nxf2 Kxf2: taking back is no puzzle.
        mined(2, "r1bq1rk1/pp1pppb1/n5pp/2pPP3/2P3n1/2N5/PP1NBPPP/R1BQK2R b KQ - 2 9", "g4f2 e1f2",
              {1}),
    };
    const auto library = puzzles::BuildLibrary(raw, 3, {"# test"});
    ASSERT_EQ(library.puzzles.size(), 4u);
    EXPECT_EQ(library.puzzles[0].id, "t00001");
    EXPECT_EQ(library.puzzles[3].id, "t00004");
    EXPECT_EQ(library.puzzles[0].fen, backRank);
    EXPECT_EQ(library.puzzles[1].fen, otherRook);
    EXPECT_EQ(library.puzzles[2].fen, smothered);
    EXPECT_EQ(library.puzzles[3].fen, sacrifice);
    // Equal difficulty, equal rating; a rival capture above that, the deep mate in two on top.
    EXPECT_EQ(library.puzzles[0].rating, library.puzzles[1].rating);
    EXPECT_GT(library.puzzles[2].rating, library.puzzles[0].rating);
    EXPECT_GT(library.puzzles[3].rating, library.puzzles[2].rating);
    for (const auto& puzzle : library.puzzles) EXPECT_EQ(puzzles::PuzzleFault(puzzle), "");
}

TEST(LibraryBuild, RawRecordsReadBack) {
    puzzles::MinedPuzzle p;
    p.game = 7;
    p.ply = 31;
    p.whiteElo = 1500;
    p.blackElo = 2850;
    p.fen = "7k/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1";
    p.moves = Words("h8g8 d1d8");
    p.mateIn = 1;
    p.depths = {3};
    p.best = {99999};
    p.second = {-200000};
    p.gain = -100;
    puzzles::MinedPuzzle back;
    ASSERT_TRUE(puzzles::ParseRawLine(puzzles::RawLine(p), back));
    EXPECT_EQ(puzzles::RawLine(back), puzzles::RawLine(p));
    EXPECT_FALSE(puzzles::ParseRawLine("P\t7\tx", back));
}
