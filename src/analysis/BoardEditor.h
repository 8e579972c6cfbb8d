#pragma once

#include <array>
#include <functional>
#include <string>

#include "history/ReplayBoard.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

class BoardTouch;

// A position set up by hand for the analysis board: a piece (or the eraser) chosen from the
// palette goes on every square tapped; the side to move is switched; "Done" checks the position
// with the rules and says what is wrong, or hands its FEN on.
class BoardEditor : public platform::Behaviour {
public:
    // Palette letters, FEN style; ' ' is the eraser.
    static constexpr std::array<char, 13> Palette = {'K', 'Q', 'R', 'B', 'N', 'P', 'k',
                                                     'q', 'r', 'b', 'n', 'p', ' '};

    // `done` gets the FEN of a legal position; `cancelled` runs when the editor is closed without.
    static BoardEditor& Build(platform::Node& parent, std::function<void(const std::string&)> done,
                              std::function<void()> cancelled);
    // Opens on the FEN's placement and side to move.
    void Open(const std::string& fen);
    void Close();
    bool IsOpen() const;

    void Choose(char piece);
    void Place(int square);
    void SwitchSide();
    // The FEN of what is set up; castling where king and rook stand at home.
    std::string Fen() const;
    // Hands the FEN on when the position is legal; false with the reason shown otherwise.
    bool Done();
    std::string Message() const;
    BoardTouch& Touch() const { return *touch_; }

private:
    void Show();

    ReplayBoard board_;
    BoardTouch* touch_ = nullptr;
    platform::Text* side_ = nullptr;
    platform::Text* message_ = nullptr;
    std::array<char, 128> squares_{};
    char chosen_ = 'P';
    bool whiteToMove_ = true;
    std::function<void(const std::string&)> done_;
    std::function<void()> cancelled_;
};
