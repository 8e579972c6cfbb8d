#pragma once

#include <array>
#include <string>

#include "rules/Move.h"

namespace platform {
class Node;
class Image;
class Text;
}  // namespace platform

// A board of its own for looking at a finished game: the game's board and piece pictures of the
// current theme, coordinates, the last move's tint, the captured pieces and an arrow for the
// better move. It shows positions; it plays nothing.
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
    // A "move" from the square to itself: Show tints that one square (a picked piece).
    static Move Mark(int square);
    // The arrow's ends for tests, in square indices (0x88); Empty when hidden.
    const Move& Arrow() const { return arrow_; }

private:
    platform::Node& Square(platform::Node& parent, const std::string& name, int index);
    // Standing (the tall piece set) or filling its cell, as the game's board shows it.
    static void ShowFigure(platform::Node& figure, bool tall);
    void ShowArrow(const Move& better);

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
};
