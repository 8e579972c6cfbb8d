#pragma once

#include <functional>
#include <memory>

#include "platform/app/App.h"

namespace platform {
class Node;
}

// What every fixture that runs the game's scene shares: forgetting the records between cases,
// opening the scene in a headless App, and closing it so that the next case starts clean.
namespace testlaunch {

// Forgets the game's and the player's records and the picture caches; the next use reads the
// stores again.
void ForgetRecords();
// A headless App of that size (painting as the environment says) with GameScene built by
// `build` and its first frame run; nullptr, with a test failure, when no App could be made.
std::unique_ptr<platform::App> OpenGameScene(int width, int height,
                                             const std::function<void(platform::Node&)>& build);
// Stops the search worker and closes the App; the scene's seams are forgotten.
void Close(std::unique_ptr<platform::App>& app);
// Stops the search worker and closes the App, keeping the seams (a relaunch follows).
void Shut(std::unique_ptr<platform::App>& app);

}  // namespace testlaunch
