#pragma once

#include "board/BoardBuilder.h"
#include "screens/SplashManager.h"
#include "state/GameSetup.h"

namespace platform {
class Node;
}
// How the game starts when the scene opens (until the home screens choose it).
struct GameLaunch {
    GameSetup setup;
    bool resume = false;  // the saved game instead, when there is one
};

// Builds "GameScene": the board screen, the game page and the panels, and wires the
// controllers together.
struct GameScene {
    static constexpr const char* Name = SplashManager::NextScene;
    static constexpr float Cell = BoardBuilder::Cell;

    // The game as a player meets it: the home screen, with the board made ready at the first
    // game.
    static void Build(platform::Node& root);
    // The board alone, with a game started with `launch` (direct starts for scripts and tests).
    static void Build(platform::Node& root, const GameLaunch& launch);

private:
    // The board screen and its panels; `home` adds the home screen's windows and panels.
    static platform::Node& BuildScreens(platform::Node& root, bool home);
    static void BuildMoveLog(platform::Node& panels);
    static void BuildPromotion(platform::Node& panels);
    static void BuildWinPanel(platform::Node& panels);
    static void BuildMinorPanels(platform::Node& panels);
};
