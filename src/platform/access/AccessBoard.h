#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

// The board as a player without the picture meets it: squares named by what stands on them,
// chosen by activation or by a typed move. The board screen implements it and hands it to
// Access, which asks it only while its node can be touched.
class AccessBoard {
public:
    struct Square {
        std::string code;      // "e4"
        std::string name;      // "e4, white pawn"
        char piece = 0;        // FEN letter ('P' a white pawn), 0 when empty: the keys' jumps
        Node* cell = nullptr;  // where it is drawn: the keyboard's focus ring
    };

    virtual ~AccessBoard() = default;
    // The node the squares and pieces live under: its buttons are the squares, not controls.
    virtual Node* node() const = 0;
    // The 64 squares in reading order as the player sees them: the top row first, left to right.
    virtual void squares(std::vector<Square>& out) const = 0;
    // Activates a square as a tap would (selects a piece, moves the selected one); returns what
    // to say about it (the selected piece and its targets), empty when the move says it itself.
    virtual std::string activate(std::string_view square) = 0;
    // Plays a move typed in SAN or UCI; returns why not, empty when it was played.
    virtual std::string play(std::string_view move) = 0;
    // 'l' the last move, 'c' the clocks, 'm' the material balance.
    virtual std::string read(char what) const = 0;
    // The board's own name and the move box's label, in the player's language.
    virtual std::string label() const = 0;
    virtual std::string moveBoxLabel() const = 0;
    // How the board's keys work, read with the board.
    virtual std::string keysHelp() const = 0;
};

}  // namespace platform
