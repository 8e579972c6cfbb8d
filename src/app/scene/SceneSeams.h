#pragma once

namespace platform {
class Node;
}
class UIManager;

// The hooks through which the lower folders hand over to the screens above them
// (ScreenSeams, PuzzleGame::OpenBoard, PlayerData::RedrawStatistics). Every one of them is set
// here each time a scene is built, so their order is written once; the scene's teardown
// clears them again before the screens they lead to are gone.
struct SceneSeams {
    struct Screens {
        UIManager* home = nullptr;             // the home screen; none when the board opens alone
        platform::Node* puzzlePage = nullptr;  // a puzzle page over the board, without a home
    };

    // canvas: the scene's canvas, whose teardown clears the hooks.
    static void Wire(platform::Node& canvas, const Screens& screens);
    // The screen hooks back to their defaults.
    static void Clear();
    // Clear(), and the injected clock, ads provider and review service back to the platform's.
    static void Reset();
};
