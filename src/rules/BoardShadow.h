#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "rules/BoardGeometry.h"

namespace board_shadow_detail {

constexpr std::array<uint8_t, 256> BuildTypeCodes() {
    std::array<uint8_t, 256> codes{};
    codes.fill(7);  // no piece type
    const char letters[] = {'p', 'n', 'b', 'r', 'q', 'k'};
    for (int type = 0; type < 6; ++type) codes[static_cast<uint8_t>(letters[type])] = type + 1;
    return codes;
}
inline constexpr std::array<uint8_t, 256> TypeCodes = BuildTypeCodes();
inline constexpr char Letters[8] = {0, 'p', 'n', 'b', 'r', 'q', 'k', 0};

constexpr std::array<int8_t, 35> BuildDirections() {
    std::array<int8_t, 35> directions{};
    directions.fill(-1);
    const int offsets[BoardGeometry::DirectionCount] = {-17, -16, -15, 1, 17, 16, 15, -1};
    for (int d = 0; d < BoardGeometry::DirectionCount; ++d) {
        directions[offsets[d] + 17] = static_cast<int8_t>(d);
    }
    return directions;
}
inline constexpr std::array<int8_t, 35> DirectionOfOffset = BuildDirections();

// The square's bit by 0x88 index; 0 off the board.
constexpr std::array<uint64_t, 128> BuildSquareBits() {
    std::array<uint64_t, 128> bits{};
    for (int index = 0; index < 128; ++index) {
        if ((index & 0x88) == 0) bits[index] = uint64_t{1} << ((index + (index & 7)) >> 1);
    }
    return bits;
}
inline constexpr std::array<uint64_t, 128> SquareBits = BuildSquareBits();

}  // namespace board_shadow_detail

// What stands on each square, in a form the hot paths read without following Piece pointers: a
// one-byte code per 0x88 square, and bit sets of squares (bit = square number, rank * 8 + file)
// per colour and per code. ChessMng keeps it in step with Board in each of its own operations.
class BoardShadow {
public:
    // A code is the type index + 1 (p n b r q k), plus BlackBit for a black piece; 0 is empty.
    static constexpr uint8_t BlackBit = 8;
    static constexpr uint8_t PawnCode = 1;
    static constexpr uint8_t KnightCode = 2;
    static constexpr uint8_t BishopCode = 3;
    static constexpr uint8_t RookCode = 4;
    static constexpr uint8_t QueenCode = 5;
    static constexpr uint8_t KingCode = 6;
    // For a letter that is no piece type; it matches no piece kind.
    static constexpr uint8_t OtherCode = 7;

    static constexpr int DirectionCount = BoardGeometry::DirectionCount;

    static uint8_t CodeOf(bool white, char type) {
        return static_cast<uint8_t>(board_shadow_detail::TypeCodes[static_cast<uint8_t>(type)] |
                                    (white ? 0 : BlackBit));
    }
    static uint8_t ColourBits(bool white) { return white ? 0 : BlackBit; }
    static char LetterOf(uint8_t code) { return board_shadow_detail::Letters[code & 7]; }
    static uint8_t KindOf(uint8_t code) { return code & 7; }
    // Holds a piece of the colour (false for an empty square).
    static bool IsColour(uint8_t code, bool white) {
        // Codes of a colour are 1 to 7 once its colour bit is cleared; 0 (empty) wraps to 255.
        return static_cast<uint8_t>((code ^ ColourBits(white)) - 1) < 7;
    }
    static int Square(int32_t index) { return (index + (index & 7)) >> 1; }
    static int32_t Index(int square) { return square + (square & ~7); }
    static int Direction(int32_t offset) {
        return board_shadow_detail::DirectionOfOffset[offset + 17];
    }
    static bool RisesInSquares(int direction) { return direction >= 3 && direction <= 6; }
    // The nearest square of the set along a direction; the set must not be empty.
    static int Nearest(uint64_t squares, int direction) {
        return RisesInSquares(direction) ? std::countr_zero(squares)
                                         : 63 - std::countl_zero(squares);
    }

    uint8_t at(int32_t index) const { return static_cast<uint8_t>(codes_[index]); }
    uint64_t colour(bool white) const { return occupied_[white ? 0 : 1]; }
    uint64_t all() const { return occupied_[0] | occupied_[1]; }
    uint64_t pieces(uint8_t code) const { return byCode_[code]; }

    void clear() {
        codes_.fill(Cell{});
        byCode_.fill(0);
        occupied_.fill(0);
    }
    // Square empty before.
    void put(int32_t index, uint8_t code) {
        codes_[index] = Cell{code};
        flip(index, code);
    }
    // Nothing happens on an empty square.
    void remove(int32_t index) {
        const uint8_t code = at(index);
        if (code == 0) return;
        codes_[index] = Cell{};
        flip(index, code);
    }
    // `to` empty before.
    void move(int32_t from, int32_t to) {
        const uint8_t code = at(from);
        if (code == 0) {  // moving an empty square empties `to`, as on the board
            remove(to);
            return;
        }
        codes_[from] = Cell{};
        codes_[to] = Cell{code};
        const uint64_t both =
            board_shadow_detail::SquareBits[from] | board_shadow_detail::SquareBits[to];
        byCode_[code] ^= both;
        occupied_[code >> 3] ^= both;
    }

private:
    void flip(int32_t index, uint8_t code) {
        const uint64_t bit = board_shadow_detail::SquareBits[index];
        byCode_[code] ^= bit;
        occupied_[code >> 3] ^= bit;  // a code is below 16
    }

    // A type of its own rather than a byte: byte stores may alias anything, so the compiler
    // would reload every field of the engine after each store to the board.
    enum class Cell : uint8_t {};
    std::array<Cell, 128> codes_{};
    std::array<uint64_t, 16> byCode_{};
    std::array<uint64_t, 2> occupied_{};  // White, Black
};
