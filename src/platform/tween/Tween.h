#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/tween/Ease.h"

namespace platform {

class Node;
class CanvasGroup;
class Graphic;
class Image;

enum class LoopType { Restart, Yoyo };
// Shortest: a rotation goes the short way round (350 -> 10 turns +20). Beyond360: it turns by
// the full difference (0 -> 720 turns twice).
enum class RotateMode { Shortest, Beyond360 };

// Handle of a running tween, returned by the functions below; setters chain:
//
//   tween::localMove(node, {0, 0}, 0.3f).setEase(Ease::OutCirc).onComplete([&] { ... });
//   tween::rotate(king, a + 3, 0.05f).setLoops(-1, LoopType::Yoyo).setEase(Ease::Linear);
//   tween::kill(node, true);   // stop the node's tweens, jumping to their ends
//
// A tween starts after its delay, reading its start value then; it runs on scaled time unless
// setUnscaled(). Loops: 1 = once (default), n, or -1 = endless; Yoyo plays every other loop
// backwards. onUpdate runs after every step, onComplete once at the end (not for endless loops
// unless they are killed with complete = true). A finished or killed tween's handle turns
// inactive; setters on it do nothing. Setters belong right after creation.
class Tween {
public:
    Tween() = default;
    Tween(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setUnscaled(bool unscaled = true);
    Tween& onComplete(std::function<void()> handler);
    Tween& onUpdate(std::function<void()> handler);

    bool active() const;
    // Stops it; with complete it first jumps to the end value and runs onComplete.
    void kill(bool complete = false);
    void pause();
    void play();
    // From the beginning (after its delay) with the same start value.
    void restart();

private:
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
};

namespace tween {

// World position (pixels, y upward) of the node's pivot.
Tween move(Node& node, Vec2 to, float duration);
// Position in the parent (Node::localPosition).
Tween localMove(Node& node, Vec2 to, float duration);
Tween localMoveX(Node& node, float to, float duration);
Tween localMoveY(Node& node, float to, float duration);
Tween anchorPos(Node& node, Vec2 to, float duration);
Tween anchorPosX(Node& node, float to, float duration);
Tween anchorPosY(Node& node, float to, float duration);
Tween scale(Node& node, Vec2 to, float duration);
Tween scale(Node& node, float to, float duration);
Tween rotate(Node& node, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween fade(CanvasGroup& group, float to, float duration);
Tween fade(Graphic& graphic, float to, float duration);
Tween color(Graphic& graphic, Color to, float duration);
Tween fill(Image& image, float to, float duration);
// Local position through the points (straight segments, even speed over the whole length),
// starting from where the node is.
Tween path(Node& node, std::vector<Vec2> points, float duration);
// Any four-component value from `from` to `to`; the setter gets each step's value. With an
// owner node, the tween stops with that node's kill and destruction.
Tween value(Vec4 from, Vec4 to, float duration, std::function<void(Vec4)> setter,
            Node* owner = nullptr);

// Stops every tween of the node and of its components; returns how many.
int kill(const Node& node, bool complete = false);
// Tweens of the node and of its components still running.
int count(const Node& node);

}  // namespace tween

}  // namespace platform
