#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/ChessMng.h"

namespace puzzles {

// The legal move of the position with that coordinate text ("e7e8q").
std::optional<Move> FindLegal(ChessMng& chess, const std::string& uci);

// White's material minus Black's, in pawns (pawn 1, knight and bishop 3, rook 5, queen 9).
int Material(const ChessMng& chess);

}  // namespace puzzles
