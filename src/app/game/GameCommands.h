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
void addGameCommands(platform::ScriptRunner& runner, platform::App& app, std::ostream& out);
