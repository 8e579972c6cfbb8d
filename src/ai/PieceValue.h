#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace piece_value_detail {
constexpr std::array<int16_t, 256> BuildBaseValues() {
    std::array<int16_t, 256> values{};
    values['p'] = 10;
    values['n'] = 30;
    values['b'] = 30;
    values['r'] = 50;
    values['q'] = 90;
    values['k'] = 900;
    return values;
}
inline constexpr std::array<int16_t, 256> BaseValues = BuildBaseValues();
}  // namespace piece_value_detail

// Base value of a piece type in tenths of a pawn, by its lower-case letter.
inline int PieceBaseValue(char pieceType) {
    const int value = piece_value_detail::BaseValues[static_cast<uint8_t>(pieceType)];
    if (value == 0) {
        throw std::out_of_range("unknown piece type '" + std::string(1, pieceType) + "'");
    }
    return value;
}
