#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/PointerEvent.h"

namespace platform {

class Node;
class Component;

enum class Key { Back, O };

// The key codes of KeyHit that text editing reads, for the layers that see no SDL (SDL's own
// values; Input.cpp checks them).
namespace KeyCode {
constexpr int Backspace = 8, Return = 13, Escape = 27, Delete = 127;
constexpr int Right = 0x4000004F, Left = 0x40000050, Home = 0x4000004A, End = 0x4000004D,
              KeypadEnter = 0x40000058;
}  // namespace KeyCode

// Turns pointer samples into events and answers key questions for the current frame.
//
// Press + release on the same element without moving past `dragThreshold` pixels: click,
// delivered to the first component from that element upward that takes onPointerClick
// (buttons do). onPointerDown/onPointerUp bubble the same way from the pressed element. Moving past
// the threshold starts a drag instead: onBeginDrag bubbles up from the pressed element, and the
// component that takes it gets onDrag per movement and onEndDrag at release, whose `target` is what
// lies under the pointer then (a dragged view that should not hide the cell below sets
// blocksRaycasts false on its CanvasGroup).
class Input {
public:
    enum class PointerPhase : std::uint8_t { Down, Move, Up };

    Input();

    // Feed from the platform events or from the automation driver; dispatched in the next
    // frame's input step, in order.
    void pushPointer(PointerPhase phase, Vec2 worldPosition);
    void pushKey(Key key);

    // Went down this frame.
    bool keyDown(Key key) const;
    // Every key press of this frame for keyboard play: SDL's key code and the text it typed.
    struct KeyHit {
        int code = 0;
        bool shift = false;
        bool ctrl = false;  // Ctrl, or the Mac's Command key
    };
    void pushKeyHit(KeyHit hit) { pendingPresses_.push_back(hit); }
    void pushTyped(std::string_view text) { pendingTyped_ += text; }
    const std::vector<KeyHit>& keyHits() const { return presses_; }
    // True while keyboard play takes every key for itself (its move box is open): the game's
    // own keys (back, o) are not pressed then.
    std::function<bool()> keysTaken;
    // True while a text field has the keyboard: the game's own keys and keyboard play leave
    // every key to it.
    bool textEditing = false;
    const std::string& typed() const { return typed_; }
    bool pointerHeld() const { return pressed_; }
    Vec2 pointerPosition() const { return lastPosition_; }

    float dragThreshold = 10;

    // Topmost touchable element at a world position over the given scene roots, or nullptr.
    static Node* raycast(const std::vector<Node*>& roots, Vec2 worldPosition);

    // Frame loop: dispatches queued samples over the roots; clears the key flags of the
    // previous frame first.
    void dispatch(const std::vector<Node*>& roots);
    // Forgets a node about to be destroyed, so no event reaches it.
    void forget(const Node* node);

private:
    struct Sample {
        PointerPhase phase;
        Vec2 position;
    };
    void handle(const Sample& s, const std::vector<Node*>& roots);
    Component* bubbleClick(Node* from, const PointerEvent& e);
    Component* bubbleBeginDrag(Node* from, const PointerEvent& e);

    std::vector<Sample> samples_;
    std::vector<Key> pendingKeys_;
    std::vector<KeyHit> pendingPresses_, presses_;
    std::string pendingTyped_, typed_;
    bool keys_[2] = {false, false};
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Node* pressTarget_ = nullptr;
    Component* dragHandler_ = nullptr;
};

}  // namespace platform
