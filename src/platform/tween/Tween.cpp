/*
 * Turns a change to a node, a component or a free value into a closure that TweenManager drives,
 * and returns a small handle to it. The factories end in make(), passing a channel that stores the
 * start value when called with start = true and writes an interpolated value otherwise. The
 * running state lives in the manager, and the handle looks it up again by slot and serial on every
 * call. Channels for nodes and components hold raw pointers, so the target must outlive its tween.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <memory>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform {

// --- handle ---

Tween& Tween::setEase(Ease ease) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_))
            s->delay = seconds < 0 ? 0 : seconds * m->durationScale();
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) {
            // create() has already multiplied the duration by the scale, so an endless tween
            // divides it out again: 1 s at scale 0.5 is stored as 0.5 and returns to 1. Testing
            // the old count keeps a second endless call from dividing twice.
            if (loops < 0 && s->loops >= 0) s->duration /= m->durationScale();
            s->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            s->loopType = type;
        }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> handler) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) s->onComplete = std::move(handler);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> handler) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) s->onUpdate = std::move(handler);
    return *this;
}

bool Tween::active() const {
    auto* m = TweenManager::current();
    return m && m->get(slot_, serial_);
}

void Tween::kill(bool complete) {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) {
            // finish() writes the end value and runs the update and completion handlers; release()
            // drops them unrun and leaves the target where it is.
            if (complete)
                m->finish(*s, true);
            else
                m->release(*s);
        }
}

void Tween::pause() {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) s->paused = true;
}

void Tween::play() {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) s->paused = false;
}

void Tween::restart() {
    if (auto* m = TweenManager::current())
        if (auto* s = m->get(slot_, serial_)) {
            s->elapsed = 0;
            s->paused = false;
            // started stays true, so the start value is not read again. Progress 0 puts the target
            // back at once, before the delay repeats; a tween still waiting has no start value to
            // write.
            if (s->started) s->channel(false, 0);
        }
}

// --- the kinds ---

namespace tween {
namespace {

Tween make(const Node* owner, TweenManager::Channel channel, float duration) {
    TweenManager* m = TweenManager::current();
    if (!m) {
        Log::error("A tween was made without a running App");
        return {};
    }
    return m->create(owner, std::move(channel), duration);
}

enum Axes { kX = 1, kY = 2, kXY = 3 };

// A Vec2 property of a node: get/set are member-function pointers of Node or field access.
template <class Get, class Set>
Tween vec2(Node& node, Vec2 to, float duration, int axes, Get get, Set set) {
    Node* n = &node;
    Vec2 from;
    return make(
        n,
        [n, from, to, axes, get, set](bool start, float t) mutable {
            if (start) {
                from = get(*n);
                return;
            }
            // Begins with the present value and replaces just the chosen axes, so localMoveX and
            // localMoveY can run on one node together without undoing each other.
            Vec2 v = get(*n);
            if (axes & kX) v.x = lerp(from.x, to.x, t);
            if (axes & kY) v.y = lerp(from.y, to.y, t);
            set(*n, v);
        },
        duration);
}

auto getLocal = [](Node& n) { return n.localPosition(); };
auto setLocal = [](Node& n, Vec2 v) { n.setLocalPosition(v); };
auto getAnchor = [](Node& n) { return n.anchoredPosition; };
auto setAnchor = [](Node& n, Vec2 v) { n.anchoredPosition = v; };

}  // namespace

Tween move(Node& node, Vec2 to, float duration) {
    return vec2(
        node, to, duration, kXY, [](Node& n) { return n.position(); },
        [](Node& n, Vec2 v) { n.setPosition(v); });
}
Tween localMove(Node& node, Vec2 to, float duration) {
    return vec2(node, to, duration, kXY, getLocal, setLocal);
}
Tween localMoveX(Node& node, float to, float duration) {
    return vec2(node, {to, 0}, duration, kX, getLocal, setLocal);
}
Tween localMoveY(Node& node, float to, float duration) {
    return vec2(node, {0, to}, duration, kY, getLocal, setLocal);
}
Tween anchorPos(Node& node, Vec2 to, float duration) {
    return vec2(node, to, duration, kXY, getAnchor, setAnchor);
}
Tween anchorPosX(Node& node, float to, float duration) {
    return vec2(node, {to, 0}, duration, kX, getAnchor, setAnchor);
}
Tween anchorPosY(Node& node, float to, float duration) {
    return vec2(node, {0, to}, duration, kY, getAnchor, setAnchor);
}
Tween scale(Node& node, Vec2 to, float duration) {
    return vec2(
        node, to, duration, kXY, [](Node& n) { return n.localScale; },
        [](Node& n, Vec2 v) { n.localScale = v; });
}
Tween scale(Node& node, float to, float duration) {
    return scale(node, {to, to}, duration);
}

Tween rotate(Node& node, float degrees, float duration, RotateMode mode) {
    Node* n = &node;
    float from = 0, delta = 0;
    return make(
        n,
        [n, from, delta, degrees, mode](bool start, float t) mutable {
            if (start) {
                from = n->localRotation;
                delta = degrees - from;
                if (mode == RotateMode::Shortest) {
                    // Brings the turn into the range above -180 up to 180. From 10 to 350 the
                    // difference 340 becomes -20; from 200 to 20 it is -180 and becomes +180, so
                    // an exact half turn goes the positive way.
                    delta = std::fmod(delta, 360.0f);
                    if (delta > 180) delta -= 360;
                    if (delta <= -180) delta += 360;
                }
                return;
            }
            // The angle is not wrapped: 350 to 10 the short way ends at 370.
            n->localRotation = from + delta * t;
        },
        duration);
}

namespace {
// Like vec2(), for a value written whole. The getter and setter carry their own target; owner only
// ties the tween to a node.
template <class T, class Get, class Set>
Tween field(Node* owner, T to, float duration, Get get, Set set) {
    T from{};
    return make(
        owner,
        [from, to, get, set](bool start, float t) mutable {
            if (start)
                from = get();
            else
                set(lerp(from, to, t));
        },
        duration);
}
}  // namespace

Tween fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return field(
        &group.node(), to, duration, [g] { return g->alpha; }, [g](float v) { g->alpha = v; });
}
Tween fade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return field(
        &graphic.node(), to, duration, [g] { return g->color.a; },
        [g](float v) { g->color.a = v; });
}
// Writes alpha along with the rest of the colour, so a fade running on the same graphic competes
// with it for that component.
Tween color(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return field(
        &graphic.node(), to, duration, [g] { return g->color; }, [g](Color v) { g->color = v; });
}
Tween fill(Image& image, float to, float duration) {
    Image* g = &image;
    return field(
        &image.node(), to, duration, [g] { return g->fillAmount; },
        [g](float v) { g->fillAmount = v; });
}

Tween path(Node& node, std::vector<Vec2> points, float duration) {
    Node* n = &node;
    auto way = std::make_shared<std::vector<Vec2>>(std::move(points));
    auto lengths = std::make_shared<std::vector<float>>();
    return make(
        n,
        [n, way, lengths](bool start, float t) {
            if (start) {
                // The start call comes once per tween and restart() does not repeat it; a second
                // one would put another point at the front.
                way->insert(way->begin(), n->localPosition());
                // lengths[i] is the distance travelled on reaching point i: from (0, 0) through
                // (3, 4) and (3, 10) it holds 0, 5, 11.
                lengths->assign(1, 0.0f);
                for (size_t i = 1; i < way->size(); ++i)
                    lengths->push_back(lengths->back() + ((*way)[i] - (*way)[i - 1]).length());
                return;
            }
            if (way->size() < 2) return;
            float at = t * lengths->back();
            // Finds the segment holding that distance. With lengths 0, 5, 11 and t = 0.5, at is
            // 5.5, so i becomes 2 and local is 0.5 / 6. The bound on i keeps an overshooting curve
            // on the last segment, with local above 1.
            size_t i = 1;
            while (i + 1 < way->size() && (*lengths)[i] < at) ++i;
            float seg = (*lengths)[i] - (*lengths)[i - 1];
            // Two equal points in a row make a segment of length 0; taking its end avoids a
            // division by zero.
            float local = seg > 0 ? (at - (*lengths)[i - 1]) / seg : 1;
            n->setLocalPosition(lerp((*way)[i - 1], (*way)[i], local));
        },
        duration);
}

// The start value is given, so the start call reads nothing. With a null owner, a kill by node
// cannot match this tween; its handle can.
Tween value(Vec4 from, Vec4 to, float duration, std::function<void(Vec4)> setter, Node* owner) {
    return make(
        owner,
        [from, to, setter = std::move(setter)](bool start, float t) {
            if (!start) setter(lerp(from, to, t));
        },
        duration);
}

int kill(const Node& node, bool complete) {
    TweenManager* m = TweenManager::current();
    return m ? m->kill(&node, complete) : 0;
}

int count(const Node& node) {
    TweenManager* m = TweenManager::current();
    return m ? m->count(&node) : 0;
}

}  // namespace tween

}  // namespace platform
