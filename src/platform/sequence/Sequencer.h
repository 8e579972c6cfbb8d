#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sequence/Sequence.h"

namespace platform {

// Runs the timed sequences of one App; the frame loop calls step() once per frame.
class Sequencer {
public:
    Sequencer();
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    SequenceHandle start(const Node* owner, Sequence sequence);
    void stop(std::uint32_t id);
    void stopOwnedBy(const Node* owner);
    void stopAll();
    bool running(std::uint32_t id) const;
    int count() const;

    // Frame loop: the clocks of the frame that begins, then (later in the frame) resumes every
    // sequence whose wait is over. Waits begun during a frame are checked from the next one on.
    void beginFrame(double gameTime, double realTime);
    void step();
    // Real seconds from the current frame until a sequence is due (kIdle when none waits on
    // time or frames); waits on game time stretch by the time scale.
    double nextDueIn(float timeScale) const;

    static Sequencer* current();
    void suspend(std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                 std::function<bool()> condition);

private:
    struct Entry {
        std::uint32_t id = 0;
        const Node* owner = nullptr;
        std::coroutine_handle<Sequence::promise_type> root;
        std::coroutine_handle<> resumePoint;
        detail::WaitKind kind = detail::WaitKind::Frame;
        double deadline = 0;
        double clockGame = 0;  // where the sequence's own timeline stands
        double clockReal = 0;
        std::function<bool()> condition;
        std::uint64_t armedFrame = 0;
        bool alive = false;
        bool executing = false;
    };
    void resume(Entry& e);
    void destroyEntry(Entry& e);
    Entry* find(std::uint32_t id);
    const Entry* find(std::uint32_t id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint32_t nextId_ = 1;
    Entry* running_ = nullptr;
    double gameTime_ = 0, realTime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
