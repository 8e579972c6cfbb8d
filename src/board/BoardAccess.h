#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/access/AccessBoard.h"
#include "rules/Move.h"

class BoardView;
class ChessMng;
class PieceUI;

// The board screen as the accessible layer and the keyboard reach it: a square's activation
// is a tap on it, a typed move is the two taps it stands for, so the game's own rules of whose
// turn it is and what a tap does stay the only ones.
class BoardAccess : public platform::AccessBoard {
public:
    // What of the board screen it reads, lent by the controller; its moves go through `play`.
    struct Board {
        const BoardView& view;
        ChessMng* const& chess;
        PieceUI* const& selected;
        // The selected piece's targets by cell.
        const std::map<int, Move>& targets;
        const std::string& lastSaid;
        std::function<void(const Move&)> play;
        // Material ahead, in pawns: positive when White is ahead.
        std::function<int()> material;
        // True while the search worker plays its lines on the position: it is not ours to read.
        std::function<bool()> searching;
    };

    explicit BoardAccess(Board board) : board_(std::move(board)) {}

    platform::Node* node() const override;
    void squares(std::vector<Square>& out) const override;
    std::string activate(std::string_view square) override;
    std::string play(std::string_view move) override;
    std::string read(char what) const override;
    std::string label() const override;
    std::string moveBoxLabel() const override;
    std::string keysHelp() const override;

    // The legal move a text names in the position on the board (SAN or UCI, "e8=Q", "0-0"),
    // or why there is none.
    static bool ParseMove(std::string_view text, Move& move, std::string& reason);

private:
    // Clicks what a tap at the square's middle would reach; false when nothing takes it.
    bool tap(int cell) const;

    Board board_;
    // The squares as last read while the position was ours, said again while the search has it.
    mutable std::vector<Square> shown_;
};
