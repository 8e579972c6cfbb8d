/*
 * Turns queued pointer samples and keys into calls on scene components. The push methods only
 * store; dispatch() publishes the keys for one round, then plays the samples in order through
 * handle(), which tracks a single press from Down to Up. raycast() finds the node under a point,
 * and events climb from the pressed node through its parents until a component accepts. A press
 * ends as either a drag or a click, not both.
 */
#include "platform/input/Input.h"

#include <SDL_keycode.h>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"

namespace platform {

// Key codes are declared apart from SDL's, so the build stops here if the two ever differ.
static_assert(KeyCode::Backspace == SDLK_BACKSPACE && KeyCode::Return == SDLK_RETURN &&
              KeyCode::Escape == SDLK_ESCAPE && KeyCode::Delete == SDLK_DELETE &&
              KeyCode::Right == SDLK_RIGHT && KeyCode::Left == SDLK_LEFT &&
              KeyCode::Home == SDLK_HOME && KeyCode::End == SDLK_END &&
              KeyCode::KeypadEnter == SDLK_KP_ENTER);

namespace {
// Depth-first search in which the last child wins over earlier ones, and children win over their
// parent. The point stays in world space; each node brings it into its own space through its
// inverse transform.
Node* hit(Node& node, const Affine& world, Vec2 size, Vec2 point) {
    // An enabled group that does not block raycasts hides its whole subtree from touches, not just
    // itself.
    if (const CanvasGroup* g = node.group(); g && g->enabled() && !g->blocksRaycasts)
        return nullptr;
    // The local origin lies at the pivot: size 200x100 with pivot (0.5, 0.5) spans -100..100 by
    // -50..50.
    Rect rect{-node.pivot.x * size.x, -node.pivot.y * size.y, size.x, size.y};
    Vec2 local = world.inverse().apply(point);
    bool inside = rect.contains(local);
    const ScrollView* scroll = node.scrollView();
    // Children may stick out of their parent and still be hit, except under a clipping scroll
    // view, where the part outside is not shown.
    bool clipped = scroll && scroll->enabled() && scroll->clip && !inside;
    if (!clipped)
        for (int i = node.childCount() - 1; i >= 0; --i) {
            Node& c = node.child(i);
            if (!c.activeSelf() || c.destroyed()) continue;
            if (Node* h = hit(c, world * c.transformIn(size, node.pivot), c.sizeIn(size), point))
                return h;
        }
    const Graphic* g = node.graphic();
    return g && g->enabled() && g->raycastTarget && inside ? &node : nullptr;
}

// One list kept between raycasts, so that its storage is reused.
std::vector<Node*>& canvasList() {
    static std::vector<Node*> list;
    return list;
}
}  // namespace

Input::Input() {
    samples_.reserve(32);
    pendingKeys_.reserve(8);
}

void Input::pushPointer(PointerPhase phase, Vec2 worldPosition) {
    samples_.push_back({phase, worldPosition});
}

void Input::pushKey(Key key) {
    pendingKeys_.push_back(key);
}

bool Input::keyDown(Key key) const {
    return keys_[static_cast<int>(key)];
}

Node* Input::raycast(const std::vector<Node*>& roots, Vec2 point) {
    std::vector<Node*>& canvases = canvasList();
    Canvas::collect(roots, canvases);
    // Goes from the back of the list, so the canvas collected last gets the first chance.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Node& c = **it;
        if (c.canvas()->mode == Canvas::Mode::Letterbox) {
            // Outside the design area nothing is shown, so nothing is touched.
            Vec2 local = c.worldToLocal(point);
            Vec2 s = c.size();
            if (!Rect{-s.x / 2, -s.y / 2, s.x, s.y}.contains(local)) continue;
        }
        if (Node* h = hit(c, c.localToWorld(), c.size(), point)) return h;
    }
    return nullptr;
}

void Input::dispatch(const std::vector<Node*>& roots) {
    // A key reads as down only until the next dispatch, then needs a new push.
    keys_[0] = keys_[1] = false;
    for (Key k : pendingKeys_) keys_[static_cast<int>(k)] = true;
    pendingKeys_.clear();
    // Swapping then clearing hands over what was queued since the last dispatch and keeps both
    // buffers' storage.
    presses_.swap(pendingPresses_);
    pendingPresses_.clear();
    typed_.swap(pendingTyped_);
    pendingTyped_.clear();
    // Handlers may queue more samples (the automation driver does not, but be safe).
    for (size_t i = 0; i < samples_.size(); ++i) handle(samples_[i], roots);
    samples_.clear();
}

Component* Input::bubbleClick(Node* from, const PointerEvent& e) {
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components())
            if (c->isActiveAndEnabled() && c->onPointerClick(e)) return c.get();
    return nullptr;
}

Component* Input::bubbleBeginDrag(Node* from, const PointerEvent& e) {
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components())
            if (c->isActiveAndEnabled() && c->onBeginDrag(e)) return c.get();
    return nullptr;
}

// `s` lies inside samples_, which may reallocate if a handler queues more, so it is read before
// handlers are called.
void Input::handle(const Sample& s, const std::vector<Node*>& roots) {
    PointerEvent e;
    e.position = s.position;
    e.pressPosition = pressPosition_;
    e.pressTarget = pressTarget_;
    switch (s.phase) {
        case PointerPhase::Down: {
            pressed_ = true;
            dragging_ = false;
            dragHandler_ = nullptr;
            pressPosition_ = lastPosition_ = s.position;
            pressTarget_ = raycast(roots, s.position);
            e.pressPosition = s.position;
            e.target = e.pressTarget = pressTarget_;
            // Accepting the press only stops this climb; the later drag or click is still offered
            // from pressTarget_ upward.
            for (Node* n = pressTarget_; n; n = n->parent())
                for (auto& c : n->components())
                    if (c->isActiveAndEnabled() && c->onPointerDown(e)) return;
            return;
        }
        case PointerPhase::Move: {
            e.delta = s.position - lastPosition_;
            lastPosition_ = s.position;
            if (!pressed_) return;
            if (!dragging_) {
                // Small jitter below the threshold keeps the press a click. The move that crosses
                // it sends onBeginDrag only; onDrag starts with the next move.
                if ((s.position - pressPosition_).length() < dragThreshold) return;
                dragging_ = true;
                e.target = raycast(roots, s.position);
                // The search starts at the pressed node, not the one now under the pointer. With
                // no taker dragging_ stays true, so the release is not a click.
                dragHandler_ = bubbleBeginDrag(pressTarget_, e);
            } else if (dragHandler_) {
                e.target = raycast(roots, s.position);
                dragHandler_->onDrag(e);
            }
            return;
        }
        case PointerPhase::Up: {
            if (!pressed_) return;
            e.delta = s.position - lastPosition_;
            lastPosition_ = s.position;
            pressed_ = false;
            e.target = raycast(roots, s.position);
            // The lambda lets an accepting component end the climb while the drag or click below
            // still follows.
            [&] {
                for (Node* n = pressTarget_; n; n = n->parent())
                    for (auto& c : n->components())
                        if (c->isActiveAndEnabled() && c->onPointerUp(e)) return;
            }();
            if (dragging_) {
                // Tested again because an onPointerUp handler may have led to forget(), which
                // clears dragHandler_ or pressTarget_.
                if (dragHandler_) dragHandler_->onEndDrag(e);
            } else if (pressTarget_ && e.target == pressTarget_) {
                bubbleClick(pressTarget_, e);
            }
            dragging_ = false;
            dragHandler_ = nullptr;
            pressTarget_ = nullptr;
            return;
        }
    }
}

// Drops the pointers to a node that is going away. pressed_ and dragging_ stay, so the gesture
// runs out quietly until Up.
void Input::forget(const Node* node) {
    if (pressTarget_ == node) pressTarget_ = nullptr;
    if (dragHandler_ && &dragHandler_->node() == node) dragHandler_ = nullptr;
}

}  // namespace platform
