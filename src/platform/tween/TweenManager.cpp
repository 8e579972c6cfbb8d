/*
 * Keeps tween states in reusable slots and advances them frame by frame. create() fills a slot;
 * step() passes running states to advance(), which waits out the delay, has the channel read its
 * start value, then applies eased progress until finish() writes the end and frees the slot. Slots
 * are held by pointer, so a state stays in place when a handler adds tweens and the list grows.
 */
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace platform {

namespace {
TweenManager* g_current = nullptr;
}

TweenManager::TweenManager() {
    g_current = this;
}

TweenManager::~TweenManager() {
    // A newer manager may have taken over, and it must stay current when an older one goes.
    if (g_current == this) g_current = nullptr;
}

TweenManager* TweenManager::current() {
    return g_current;
}

Tween TweenManager::create(const Node* owner, Channel channel, float duration) {
    std::uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<State>());
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    State& s = *slots_[slot];
    s = State{};
    s.slot = slot;
    // A fresh serial makes get() refuse handles left from the slot's former tween.
    s.serial = serial_++;
    s.alive = true;
    s.bornFrame = frame_;
    s.owner = owner;
    s.channel = std::move(channel);
    s.duration = duration < 0 ? 0 : duration * durationScale_;
    return Tween(slot, s.serial);
}

TweenManager::State* TweenManager::get(std::uint32_t slot, std::uint32_t serial) {
    if (slot >= slots_.size()) return nullptr;
    State& s = *slots_[slot];
    return s.alive && s.serial == serial ? &s : nullptr;
}

void TweenManager::step(float scaledDt, float unscaledDt) {
    // By index: handlers may add tweens (and slots) while this runs.
    for (size_t i = 0; i < slots_.size(); ++i) {
        State& s = *slots_[i];
        if (!s.alive || s.paused) continue;
        // Also covers a slot freed and refilled by a handler during this same pass.
        if (s.bornFrame == frame_) continue;
        advance(s, s.unscaled ? unscaledDt : scaledDt);
    }
}

void TweenManager::advance(State& s, float dt) {
    s.elapsed += dt;
    if (s.elapsed < s.delay) return;
    if (!s.started) {
        s.started = true;
        s.channel(true, 0);
    }
    float t = s.elapsed - s.delay;
    bool finite = s.loops > 0;
    // Frame times are float sums: a tween due within a microsecond is done.
    if (finite && t + 1e-6f >= s.duration * s.loops) {
        finish(s, true);
        return;
    }
    applyAt(s, t);
    if (s.alive && s.onUpdate) s.onUpdate();
}

void TweenManager::applyAt(State& s, float t) {
    float progress = 1;
    int loop = 0;
    if (s.duration > 0) {
        // At t = 0.7 with a duration of 0.5 this is loop 1, progress 0.4; a yoyo mirrors it to 0.6
        // before easing, so the way back retraces the same curve.
        loop = static_cast<int>(std::floor(t / s.duration));
        progress = (t - loop * s.duration) / s.duration;
    }
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    s.channel(false, evaluate(s.ease, progress));
}

void TweenManager::finish(State& s, bool runComplete) {
    // Reached when a tween is completed while still waiting: the channel needs its start value
    // before the write below.
    if (!s.started) {
        s.started = true;
        s.channel(true, 0);
    }
    // The end of the last loop: a yoyo with an even number of loops ends where it began.
    bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    s.channel(false, backAtStart ? 0.0f : 1.0f);
    // release() clears both handlers and frees the slot, which a handler's new tween may reuse at
    // once, so they are moved out first and s is not touched after they run.
    auto complete = std::move(s.onComplete);
    auto update = std::move(s.onUpdate);
    release(s);
    if (update) update();
    if (runComplete && complete) complete();
}

void TweenManager::release(State& s) {
    s.alive = false;
    s.channel = nullptr;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    free_.push_back(s.slot);
}

int TweenManager::kill(const Node* owner, bool complete) {
    int n = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        State& s = *slots_[i];
        if (!s.alive || s.owner != owner) continue;
        ++n;
        if (complete)
            finish(s, true);
        else
            release(s);
    }
    return n;
}

int TweenManager::count(const Node* owner) const {
    int n = 0;
    // Paused and delayed tweens count too.
    for (auto& s : slots_)
        if (s->alive && s->owner == owner) ++n;
    return n;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto& s : slots_) n += s->alive ? 1 : 0;
    return n;
}

}  // namespace platform
