/*
 * Checks the square, piece-letter and Zobrist helpers of Helper and ChessMng without playing a
 * move. One table of squares drives the conversions between three numberings: the 0x88 board
 * index, the packed 0 to 63 number and the column-first UI index. The Zobrist tests pin the fixed
 * key table, then the slot layout, and last the generator that writes a table of the same shape as
 * text. Where a helper reports through the log, a LogCapture is created before the call.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/Helper.h"

namespace {

// With rows and columns counted from zero, boardIndex is row * 16 + column, squareNumber is row *
// 8 + column and uiIndex is column * 8 + row. For e4, column 4 and row 3, that gives 52, 28 and
// 35.
struct SquareCase {
    int32_t boardIndex;
    const char* name;
    int32_t squareNumber;
    int32_t uiIndex;
};

// Corners and a few inner squares in all three numberings.
const SquareCase kSquares[] = {
    {0, "a1", 0, 0},     {7, "h1", 7, 56},   {16, "a2", 8, 1}, {112, "a8", 56, 7},
    {119, "h8", 63, 63}, {52, "e4", 28, 35}, {4, "e1", 4, 32}, {99, "d7", 51, 30},
};

TEST(HelperTest, ConvertsBetweenTheThreeSquareNumberings) {
    for (const SquareCase& c : kSquares) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Helper::GetAlge(c.boardIndex), c.name);
        EXPECT_EQ(ChessMng::GetAlge(c.boardIndex), c.name);
        EXPECT_EQ(Helper::Index128To64(c.boardIndex), c.squareNumber);
        EXPECT_EQ(Helper::Index64To128(c.squareNumber), c.boardIndex);
        EXPECT_EQ(Helper::Index128ToUIBoard(c.boardIndex), c.uiIndex);
        EXPECT_EQ(Helper::GetGrid(c.uiIndex), c.name);
        // This form takes the column first. Swapped arguments would turn e4 into d5.
        EXPECT_EQ(Helper::GetGrid(Helper::Column(c.boardIndex), Helper::Row(c.boardIndex)), c.name);
        EXPECT_EQ(ChessMng::Instance().Squares.at(c.name), c.boardIndex);
    }
}

TEST(HelperTest, BoundsAndScanOrder) {
    // An index is on the board when index & 0x88 is 0. 8 is one step past h1 and 120 one step past
    // h8, so both must fail although they are below 128.
    const std::pair<int32_t, bool> bounds[] = {{0, true},   {119, true},  {8, false},
                                               {-1, false}, {128, false}, {120, false}};
    for (const auto& [index, inside] : bounds)
        EXPECT_EQ(Helper::CheckInBound(index), inside) << index;

    // The scan counter of FEN runs from a8; the mapping is its own inverse.
    EXPECT_EQ(ChessMng::ReverseIndex(0), 112);
    // The row is flipped and the column kept: 16 is row 1, column 0, and becomes row 6, column 0,
    // which is 96.
    EXPECT_EQ(ChessMng::ReverseIndex(16), 96);
    EXPECT_EQ(ChessMng::ReverseIndex(119), 7);
    for (int32_t s = 0; s < 128; ++s) {
        if ((s & 0x88) != 0) continue;
        EXPECT_EQ(ChessMng::ReverseIndex(ChessMng::ReverseIndex(s)), s);
    }
}

TEST(HelperTest, BadFileNumberGivesPlaceholderAndLogLine) {
    platform::LogCapture log;
    // Files run from 0 to 7, so these are the nearest bad values on either side, and each call has
    // to log one line.
    EXPECT_EQ(Helper::IntToABC(8), '?');
    EXPECT_EQ(Helper::IntToABC(-1), '?');
    EXPECT_EQ(log.count(), 2);
}

TEST(HelperTest, AbbreviationsAndTypeFlags) {
    const std::pair<PieceType, char> abbr[] = {{PieceType::Pawn, 'P'},   {PieceType::Knight, 'N'},
                                               {PieceType::Bishop, 'B'}, {PieceType::Rook, 'R'},
                                               {PieceType::Queen, 'Q'},  {PieceType::King, 'K'}};
    for (const auto& [type, letter] : abbr) EXPECT_EQ(Helper::GetAbbr(type), letter);

    Move promotionCapture;
    promotionCapture.moveType = MoveType::Capture | MoveType::Promotion;
    EXPECT_TRUE(Helper::CheckMoveType(promotionCapture, MoveType::Promotion));
    // One shared bit is enough for a match: the move is no en-passant capture, but it has the
    // Capture bit of the mask.
    EXPECT_TRUE(ChessMng::CheckMoveType(promotionCapture, MoveType::Capture | MoveType::EnPassant));
    EXPECT_FALSE(Helper::CheckMoveType(promotionCapture, MoveType::EnPassant));
}

TEST(ZobristKeysTest, FixedTableHasItsProperties) {
    const int64_t* keys = ChessMng::zobristKeys;
    const std::pair<int, int64_t> pinned[] = {
        {0, -34934965},    {1, 1645650371},   {2, -816288357},    {3, -954162633},
        {768, -334490437}, {769, -292445741}, {770, -2115535825}, {771, 1922887437},
        {772, -28777797},  {773, -856813565}};
    for (const auto& [slot, value] : pinned) EXPECT_EQ(keys[slot], value) << "slot " << slot;

    std::set<int64_t> distinct;
    // The 789 slots are 12 * 64 piece keys, 1 side key, 4 castling keys and 16 en-passant keys. A
    // zero key would leave a hash unchanged and two equal keys would cancel under XOR, so neither
    // may occur.
    for (int slot = 0; slot < 789; ++slot) {
        EXPECT_NE(keys[slot], 0) << "slot " << slot;
        EXPECT_GE(keys[slot], -2147483647) << "slot " << slot;
        EXPECT_LE(keys[slot], 2147483646) << "slot " << slot;
        distinct.insert(keys[slot]);
    }
    EXPECT_EQ(distinct.size(), 789u);
}

TEST(ZobristKeysTest, PieceBaseSlotsFollowTheLetterOrder) {
    const ChessMng& chess = ChessMng::Instance();
    const std::string symbols = ChessMng::Symbols;
    // The letter at position i owns the slots from i * 64 to i * 64 + 63, so reordering Symbols
    // would change which keys a piece uses.
    for (size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(chess.pieceZobristIndex[static_cast<unsigned char>(symbols[i])],
                  static_cast<int32_t>(i * 64))
            << symbols[i];
    }
}

TEST(ZobristKeysTest, GeneratorWritesOneValuePerSlotWithLineBreaks) {
    platform::LogCapture log;
    const std::vector<int64_t> drawn = Helper::GenerateHash(5000);
    ASSERT_EQ(drawn.size(), 5000u);
    for (int64_t value : drawn) {
        ASSERT_GE(value, -2147483647);
        ASSERT_LE(value, 2147483646);
    }

    const std::optional<std::string> text = Helper::GetRandomZobrist();
    if (!text) {  // a draw with a 0 or a repeat: about one run in ten thousand
        EXPECT_TRUE(log.contains("Not good"));
        return;
    }
    std::vector<std::string> lines;
    std::istringstream stream(*text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    // 12 lines of 64 piece keys, the side key, the four castling keys, the 16 en-passant keys.
    ASSERT_EQ(lines.size(), 15u);
    // A comma follows each value, the last one of a line included, so counting commas counts
    // values.
    auto values = [](const std::string& line) { return std::count(line.begin(), line.end(), ','); };
    for (int i = 0; i < 12; ++i) EXPECT_EQ(values(lines[i]), 64) << "line " << i;
    EXPECT_EQ(values(lines[12]), 1);
    EXPECT_EQ(values(lines[13]), 4);
    EXPECT_EQ(values(lines[14]), 16);
    // getline removes only the '\n', so a line written with "\r\n" still ends in '\r' here.
    EXPECT_EQ(lines[0].back(), '\r');
    EXPECT_TRUE(log.contains(lines[0].substr(0, 20)));
}

}  // namespace
