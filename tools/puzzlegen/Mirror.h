#pragma once

#include <string>

namespace puzzles {

// The same position with White to move: a Black-to-move FEN is mirrored top to bottom with
// the colours swapped. The halfmove clock becomes 0 and the fullmove number 1.
std::string WhiteToMove(const std::string& fen);

}  // namespace puzzles
