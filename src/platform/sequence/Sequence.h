#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// A timed sequence: a C++20 coroutine that the frame loop resumes.
//
//   Sequence AiPlay() {
//       co_await wait(0.6f);          // scaled seconds
//       PiecesInactive();
//       co_await waitWhile([&] { return thinking; });
//       co_await nextFrame();
//       co_await Other();             // runs another sequence to its end, then goes on
//   }
//   SequenceHandle h = startSequence(ownerNode, AiPlay());   // or behaviour.startSequence(...)
//   h.stop();
//
// A started sequence runs at once up to its first co_await (as a plain call would), then in
// the sequence step of later frames. Waits count from the moment the previous wait ended, not
// from the frame that noticed it, so wait(0.6) then wait(0.3) resumes in the frame that
// crosses 0.9 s. A sequence keeps running while its owner is inactive; it stops with stop(),
// with stopSequences(owner), or when its owner node is destroyed.
class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    // Awaiting a sequence inside another runs it to its end before going on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
enum class WaitKind { Seconds, RealSeconds, Frame, While };
// Hands the wait of the running sequence to the sequencer.
void suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> condition);
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        suspendCurrent(h, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Wait for a number of seconds of scaled game time.
inline detail::WaitAwaiter wait(float seconds) {
    return {detail::WaitKind::Seconds, seconds, {}};
}
// Wait for a number of real seconds (ignores the time scale).
inline detail::WaitAwaiter waitRealtime(float seconds) {
    return {detail::WaitKind::RealSeconds, seconds, {}};
}
// Resume in the next frame's sequence step.
inline detail::WaitAwaiter nextFrame() {
    return {detail::WaitKind::Frame, 0, {}};
}
// Resume in the first frame (from the next one on) in which condition() is false.
inline detail::WaitAwaiter waitWhile(std::function<bool()> condition) {
    return {detail::WaitKind::While, 0, std::move(condition)};
}
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return waitWhile([c = std::move(condition)] { return !c(); });
}

class Node;

// Refers to a started sequence; a default one refers to nothing. Copies refer to the same.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::uint32_t id) : id_(id) {}
    bool running() const;
    void stop() const;
    std::uint32_t id() const { return id_; }
    explicit operator bool() const { return running(); }

private:
    std::uint32_t id_ = 0;
};

// Starts a sequence owned by a node (the current App's sequencer).
SequenceHandle startSequence(Node& owner, Sequence sequence);
// Stops every sequence the node owns.
void stopSequences(const Node& owner);

}  // namespace platform
