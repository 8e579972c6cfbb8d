#pragma once

#include <cstdint>

// Flags of Move::moveType. A generated move carries exactly one of Normal, Capture, LongMove,
// EnPassant, KSideCastle, QSideCastle; promotions add Promotion to Normal or Capture.
struct MoveType {
    static constexpr int32_t Normal = 1;
    static constexpr int32_t Capture = 2;
    static constexpr int32_t LongMove = 4;
    static constexpr int32_t EnPassant = 8;
    static constexpr int32_t Promotion = 16;
    static constexpr int32_t KSideCastle = 32;
    static constexpr int32_t QSideCastle = 64;
};
