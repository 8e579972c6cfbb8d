#pragma once

#include <functional>
#include <string>

namespace platform {

// How the player hears that the stores cannot be written (a full or read-only disk, a folder in
// the way): the store layer reports every failed write here, and the handler the game installs
// shows one message. Once it has been shown (the handler returns true) later failures only go
// to the log; one that could not be shown yet (no screen to show it on) is offered again.
using SaveFailureHandler = std::function<bool(const std::string& reason)>;
void setSaveFailureHandler(SaveFailureHandler handler);
void reportSaveFailure(const std::string& reason);
// Lets the next failure be shown again (tests).
void resetSaveFailureForTests();

}  // namespace platform
