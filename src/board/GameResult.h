#pragma once

#include <variant>

#include "state/GameEndInfo.h"

// A game given up: the result panel names the other side.
struct Resignation {
    bool whiteResigned = true;
};

// What the result panel shows: how the game ended, or who gave it up.
using GameResult = std::variant<GameEndInfo, Resignation>;
