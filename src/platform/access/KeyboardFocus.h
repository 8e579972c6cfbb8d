#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Node;
class Text;

// Play with the keyboard alone in the desktop window, over the screen Access describes: Tab
// and Shift+Tab (or the arrows) go from control to control, Enter or Space presses one, and a
// focus ring shows where the focus is. On the board the arrows go from square to square,
// Enter or Space activates one, k q r b n p jump to the next piece of that kind, l c m read the
// last move, the clocks and the material; "/", an upper-case letter or a digit opens the move
// box (Enter plays the move, Escape closes it). What the game announces is shown for a while.
// Nothing shows until the first key.
class KeyboardFocus : public Behaviour {
public:
    // Its overlay goes on a canvas of its own under `root`, drawn over the screens.
    static KeyboardFocus& Attach(Node& root);
    ~KeyboardFocus() override;

    void onUpdate(float dt) override;
    double nextUpdateIn() const override;

    // Where the focus is: a control's name, "board", or empty.
    const std::string& focusName() const { return focusName_; }
    int focusSquare() const { return square_; }
    bool moveBoxOpen() const { return boxOpen_; }

private:
    void build(Node& overlay);
    void handle(const Input::KeyHit& press);
    void handleBoard(const Input::KeyHit& press);
    void handleBox(const Input::KeyHit& press);
    void step(int by);
    void openBox(const std::string& start);
    void closeBox();
    void place();
    void followWindows();
    const Node* focused() const;
    void say(const std::string& text);

    Node* overlay_ = nullptr;
    Node* ring_ = nullptr;
    Node* box_ = nullptr;
    Text* boxText_ = nullptr;
    Node* said_ = nullptr;
    Text* saidText_ = nullptr;
    struct Held {
        std::string heading, name;
        int nth = 0;
    };
    std::vector<Held> opened_;  // the screens under the windows opened, with their focus
    std::string heading_;
    std::string focusName_;
    int focusNth_ = 0;
    int square_ = 52;  // reading order: the player's king's pawn
    std::string typed_;
    bool boxOpen_ = false;
    bool used_ = false;
    double saidUntil_ = 0;
    std::uint64_t placedFor_ = 0;
};

}  // namespace platform
