#pragma once

#include "app/scene/GameScene.h"

namespace platform {
class Node;
}

// The game options of the command line: --pve LEVEL white|black, --pvp, --timer N,
// --increment N, --resume. Any of them opens the board screen with that game.
struct GameOptions {
    GameLaunch launch;
    bool chosen = false;

    // Reads one option at args[0]: how many arguments it took, 0 when it is not a game option,
    // -1 (after a message) when it is malformed.
    int parse(int count, char** args);
    void build(platform::Node& root) const;
};
