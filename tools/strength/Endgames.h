#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game.h"

namespace strength {

// Random positions of a king and the pieces ("Q", "R", "BB") against a lone king, the stronger
// side to move (White in even-numbered positions, Black in odd ones), with no piece en prise to
// the lone king and the bishops on squares of both colours. The same seed gives the same list.
std::vector<std::string> RandomEndgames(const std::string& pieces, int count, uint32_t seed);

// The stronger side's program plays the position against the defender.
struct MateRecord {
    bool mated = false;
    int moves = 0;  // the stronger side's moves, up to and including the mate
    std::string end;
};
MateRecord PlayEndgame(const std::string& fen, Side attacker, Side defender);

}  // namespace strength
