#pragma once

#include <iosfwd>

namespace platform {
class App;
class ScriptRunner;
}  // namespace platform

// Script commands for the board screen:
//   play FROM TO     taps the two squares (e2 e4) as a finger would; prints "played FROM TO"
//                    once the move is made, and with it saved
//   print-fen        prints "fen <the position>"
//   print-training   prints "training <id> busy=0|1 flipped=0|1 ply=N moves=M1,M2,... status=..."
//                    for the Training screen's puzzle (the solution, for the browser's tests)
void addGameCommands(platform::ScriptRunner& runner, platform::App& app, std::ostream& out);
