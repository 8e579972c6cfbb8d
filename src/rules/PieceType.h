#pragma once

#include <cstdint>

// Piece kinds as the screens name them; the rules engine itself works with letters.
enum class PieceType : int32_t { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5 };
