#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Move.h"
#include "rules/PieceType.h"

// Square numberings and their conversions. Board index: rank*16 + file (0x88); square number:
// rank*8 + file; UI board index: file*8 + rank.
class Helper {
public:
    static int32_t Row(int32_t index) { return index >> 4; }
    static int32_t Column(int32_t index) { return index & 15; }
    static int32_t Index128To64(int32_t index) { return Column(index) + Row(index) * 8; }
    static int32_t Index64To128(int32_t index) { return ((index / 8) << 4) | (index & 7); }
    static int32_t Index128ToUIBoard(int32_t index) { return Column(index) * 8 + Row(index); }
    static bool CheckInBound(int32_t index) {
        return index >= 0 && index <= 128 && (index & 0x88) == 0;
    }
    // "e4" for board index 52.
    static std::string GetAlge(int32_t index);
    // The file letter; '?' (and a log line) for a number outside 0..7.
    static char IntToABC(int32_t num);
    static std::string GetGrid(int32_t column, int32_t row);
    // For a UI board index.
    static std::string GetGrid(int32_t index);

    // 'N' for Knight, else the first letter of the kind's name.
    static char GetAbbr(PieceType type);
    static bool CheckMoveType(const Move& move, int32_t moveType) {
        return (move.moveType & moveType) != 0;
    }

    // Draws a fresh Zobrist key table and returns it as source text, or nothing when the draw
    // holds a 0 or a repeated value. Only for making a new table; the program uses a fixed one.
    static std::optional<std::string> GetRandomZobrist();
    // count uniform values in [-2147483647, 2147483647).
    static std::vector<int64_t> GenerateHash(int count);
};
