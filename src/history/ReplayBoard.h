#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/math/Geometry.h"
#include "rules/Move.h"

namespace platform {
class Node;
class Image;
class Text;
}  // namespace platform

// A board of its own for looking at a finished game: the game's board and piece pictures of the
// current theme, coordinates, the last move's tint, the captured pieces and an arrow for the
// better move. It shows positions, turned for either side, and slides a piece for a move; the
// screens that use it play.
class ReplayBoard {
public:
    static constexpr float Cell = 80;

    // Builds the board under `parent`, centred at y.
    void Build(platform::Node& parent, float y);
    // The position of the FEN, with `last` tinted and `better` drawn as an arrow (Move::Empty:
    // none), the captured pieces counted against `startFen`.
    void Show(const std::string& fen, const std::string& startFen, const Move& last,
              const Move& better);
    platform::Node& Root() const { return *root_; }
    // Seen from Black's side: rank 1 at the top.
    void SetFlipped(bool flipped);
    bool Flipped() const { return flipped_; }
    // A cell's centre on the board (0x88 index), as the board is turned.
    platform::Vec2 CentreOf(int index) const;
    // Slides the figure of the move's square to its target; `done` then shows the new position.
    void Animate(const Move& move, float seconds, std::function<void()> done);
    // Piece letters of the FEN's placement (upper case White) by 0x88 index.
    static std::array<char, 128> Placement(const std::string& fen);
    // A "move" from the square to itself: Show tints that one square (a picked piece).
    static Move Mark(int square);
    // The arrow's ends for tests, in square indices (0x88); Empty when hidden.
    const Move& Arrow() const { return arrow_; }

private:
    platform::Node& Square(platform::Node& parent, const std::string& name, int index);
    // Standing (the tall piece set) or filling its cell, as the game's board shows it.
    static void ShowFigure(platform::Node& figure, bool tall);
    void ShowArrow(const Move& better);
    void StackCells();

    platform::Node* root_ = nullptr;
    platform::Image* board_ = nullptr;
    std::array<platform::Image*, 64> pieces_{};
    std::array<platform::Image*, 2> tint_{};
    platform::Node* arrowShaft_ = nullptr;
    platform::Node* arrowHead_ = nullptr;
    // Per side (0 White's pieces taken, 1 Black's), five kinds: picture and count.
    std::array<platform::Image*, 10> takenPicture_{};
    std::array<platform::Text*, 10> takenCount_{};
    Move arrow_;
    std::array<platform::Node*, 64> cells_{};  // a1, b1, ... h8
    std::array<platform::Node*, 8> files_{}, ranks_{};
    bool flipped_ = false;
};
