#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Runs the tweens of one App; the frame loop calls step() once per frame. Slots are reused, so
// a steady set of tweens allocates nothing per frame.
class TweenManager {
public:
    // Called with start = true once when the tween starts (read the start value), then with
    // start = false and the eased progress (0..1, beyond it for overshooting curves).
    using Channel = std::function<void(bool start, float progress)>;

    TweenManager();
    ~TweenManager();

    Tween create(const Node* owner, Channel channel, float duration);
    // Multiplies the durations and delays of the tweens made from now on, except endless loops
    // (a spinner does not spin faster): the player's "reduce motion" shortens every animation.
    void setDurationScale(float scale) { durationScale_ = scale > 0 ? scale : 1; }
    float durationScale() const { return durationScale_; }
    // Frame loop: a tween's time starts in the frame it is made, so one made during frame F
    // (in a click handler, an onUpdate, a completion handler) is first advanced in frame F + 1,
    // like a wait of a sequence started there.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    void step(float scaledDt, float unscaledDt);
    int kill(const Node* owner, bool complete);
    int count(const Node* owner) const;
    int activeCount() const;

    static TweenManager* current();

private:
    friend class Tween;
    float durationScale_ = 1;
    struct State {
        std::uint32_t slot = 0;
        std::uint32_t serial = 0;
        bool alive = false;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        std::uint64_t bornFrame = 0;
        const Node* owner = nullptr;
        Channel channel;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;  // time since creation, delay included
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
    };
    State* get(std::uint32_t slot, std::uint32_t serial);
    void advance(State& s, float dt);
    void applyAt(State& s, float elapsedAfterDelay);
    void finish(State& s, bool runComplete);
    void release(State& s);

    std::vector<std::unique_ptr<State>> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t serial_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
