#pragma once

namespace platform {
class Node;
}
class UIManager;

// The home screen of the game's scene: its pages, footer and swipes, the loading overlay, and
// the new-game windows and panels the home screen opens. The scene builds it over the board.
class HomeScreen {
public:
    // Under the canvas, over the board's page (which it hides until the first game).
    static void Build(platform::Node& canvas);
    // The new-game choices, windows and the game menu, under the panels.
    static void BuildChoices(platform::Node& panels);

private:
    static void BuildPages(platform::Node& home, UIManager& ui);
    static void BuildFooter(platform::Node& home, UIManager& ui);
};
