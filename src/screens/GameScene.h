#pragma once

namespace platform {
class Node;
}

// How the game starts when the scene opens (until the home screens choose it).
struct GameLaunch {
    bool onePlayer = true;
    int level = 3;  // 1..5
    bool playerWhite = true;
    int timer = 1;        // setting 1..5
    int increment = 1;    // setting 1..5
    bool resume = false;  // the saved game instead, when there is one
};

// Builds "GameScene": the board screen, the game page and the panels, and wires the
// controllers together. The board is laid out and a game started with `launch`.
struct GameScene {
    static constexpr const char* Name = "GameScene";
    static constexpr float Cell = 80;

    static void Build(platform::Node& root, const GameLaunch& launch);

private:
    static void BuildBoard(platform::Node& page);
    static void BuildPlayers(platform::Node& page);
    static void BuildHeader(platform::Node& page);
    static void BuildButtons(platform::Node& page);
    static void BuildCaptured(platform::Node& board);
    static void BuildMoveLog(platform::Node& panels);
    static void BuildPromotion(platform::Node& panels);
    static void BuildWinPanel(platform::Node& panels);
    static void BuildMinorPanels(platform::Node& panels);
};
