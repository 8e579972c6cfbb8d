#pragma once

#include <cstdlib>

// The environment every benchmark that opens the game runs in: no window, no sound device, no
// log on the terminal (a value already set wins, so a run can still ask for them).
inline void HeadlessEnv() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CHESS_LOG_QUIET", "1", 0);
}
