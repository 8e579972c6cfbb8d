#pragma once

#include <functional>

namespace platform {
class Node;
}
class BoardUIMng;

// Builds the board screen under the scene's canvas: the background, the game page with its
// header, player cards, board, captured bars and buttons, and attaches the nodes to the board
// controller's parts. The scene calls Init() on the controller when the board is first used.
struct BoardBuilder {
    static constexpr float Cell = 80;

    // showMoves: the move list the "Moves" button opens (a screen beyond the board's folder).
    static BoardUIMng& Build(platform::Node& canvas, std::function<void()> showMoves);
};
