#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/Move.h"

class ChessMng;

// Standard algebraic notation and the movetext of a PGN game.
namespace Pgn {

// The move, legal in the position `chess` holds, as in e4, Nbd2, R1e2, exd6, e8=Q+, O-O-O#.
// The position is the same afterwards.
std::string San(ChessMng& chess, const Move& move);

struct Game {
    std::string startFen;
    std::vector<std::string> san;
};

// The game that led to the position: where it began and each move in SAN; nullopt (logged) when
// the history does not replay. The position is the same afterwards.
std::optional<Game> Record(ChessMng& chess);

// "1. e4 e5 2. Nf3 ... 1-0", numbered from the start position's move number and side, in lines
// of at most 80 characters.
std::string MoveText(const Game& game, const std::string& result);

}  // namespace Pgn
