#pragma once

#include <array>
#include <cstdint>

// Sets of squares (bit = square number, rank * 8 + file) that depend only on the board's shape,
// built at compile time.
struct BoardGeometry {
    // Directions in the order of the queen's offsets: -17, -16, -15, 1, 17, 16, 15, -1.
    static constexpr int DirectionCount = 8;

    std::array<std::array<uint64_t, 64>, DirectionCount> rays{};  // the square itself excluded
    std::array<uint64_t, 64> knight{};
    std::array<uint64_t, 64> king{};
    std::array<uint64_t, 64> diagonals{};  // the four diagonal rays
    std::array<uint64_t, 64> lines{};      // the rank and the file
    // Squares from which a pawn of the colour (0 White, 1 Black) attacks the square.
    std::array<std::array<uint64_t, 64>, 2> pawnAttackers{};
    // The squares strictly between two squares on one rank, file or diagonal; empty otherwise.
    std::array<std::array<uint64_t, 64>, 64> between{};
};

namespace board_geometry_detail {

constexpr bool OnBoard(int32_t index) {
    return index >= 0 && index < 128 && (index & 0x88) == 0;
}
constexpr uint64_t Bit(int32_t index) {
    return uint64_t{1} << ((index + (index & 7)) >> 1);
}

constexpr BoardGeometry Build() {
    constexpr int32_t queen[] = {-17, -16, -15, 1, 17, 16, 15, -1};
    constexpr int32_t knight[] = {-18, -33, -31, -14, 18, 33, 31, 14};
    BoardGeometry g;
    for (int square = 0; square < 64; ++square) {
        const int32_t index = square + (square & ~7);
        for (int d = 0; d < BoardGeometry::DirectionCount; ++d) {
            const int32_t step = queen[d];
            for (int32_t to = index + step; OnBoard(to); to += step) g.rays[d][square] |= Bit(to);
            if (OnBoard(index + step)) g.king[square] |= Bit(index + step);
            const bool diagonal = step != 1 && step != -1 && step != 16 && step != -16;
            if (diagonal) {
                g.diagonals[square] |= g.rays[d][square];
            } else {
                g.lines[square] |= g.rays[d][square];
            }
            uint64_t passed = 0;
            for (int32_t to = index + step; OnBoard(to); to += step) {
                g.between[square][(to + (to & 7)) >> 1] = passed;
                passed |= Bit(to);
            }
        }
        for (int32_t step : knight) {
            if (OnBoard(index + step)) g.knight[square] |= Bit(index + step);
        }
        // A white pawn attacks upwards, so it stands below the square it attacks.
        for (int32_t side : {-1, 1}) {
            if (OnBoard(index - 16 + side)) g.pawnAttackers[0][square] |= Bit(index - 16 + side);
            if (OnBoard(index + 16 + side)) g.pawnAttackers[1][square] |= Bit(index + 16 + side);
        }
    }
    return g;
}

}  // namespace board_geometry_detail

inline constexpr BoardGeometry Geometry = board_geometry_detail::Build();
