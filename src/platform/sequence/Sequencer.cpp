/*
 * Runs coroutines that pause for a frame, a time or a condition, and resumes each one when its
 * wait is over. start() runs a sequence at once up to its first wait; the wait reaches suspend(),
 * which files it on the entry running_ points to, and a later step() checks it and calls resume().
 * beginFrame() must come before step(), since it sets the clocks and the frame number that waits
 * are judged by. Outside stopAll(), an ended entry is only marked dead until step() erases it, so
 * entry pointers hold while sequences start and stop each other.
 */
#include "platform/sequence/Sequencer.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/app/Wake.h"
#include "platform/base/Log.h"

namespace platform {

namespace {
Sequencer* g_current = nullptr;
// Frame clocks sum many float steps: a wait that is due within this margin counts as over.
constexpr double kEpsilon = 1e-6;
}  // namespace

Sequencer::Sequencer() {
    g_current = this;
}

Sequencer::~Sequencer() {
    // Comes before g_current is cleared, so destructors in the coroutine frames can still reach
    // this object through current().
    stopAll();
    if (g_current == this) g_current = nullptr;
}

Sequencer* Sequencer::current() {
    return g_current;
}

// Takes the coroutine frame over from the sequence and runs it to its first wait before returning.
// A sequence that never waits has already ended when its handle comes back.
SequenceHandle Sequencer::start(const Node* owner, Sequence sequence) {
    auto root = sequence.release();
    if (!root) return {};
    auto entry = std::make_unique<Entry>();
    // Ids begin at 1; the handle methods treat 0 as no sequence.
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = root;
    entry->resumePoint = root;
    entry->clockGame = gameTime_;
    entry->clockReal = realTime_;
    entry->alive = true;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    std::uint32_t id = e.id;
    resume(e);
    return SequenceHandle(id);
}

void Sequencer::resume(Entry& e) {
    // Starts nest: a sequence that starts another is still running itself, so the outer entry is
    // put back afterwards and its next wait is filed on the right entry.
    Entry* outer = running_;
    running_ = &e;
    e.condition = nullptr;
    e.executing = true;
    e.resumePoint.resume();
    // Must be cleared before destroyEntry() below, which leaves the frame alone while this is set.
    e.executing = false;
    running_ = outer;
    if (!e.alive) {
        // It stopped itself (or its owner went) while running; its frame can go now.
        if (auto root = std::exchange(e.root, {})) root.destroy();
    } else if (e.root.done()) {
        destroyEntry(e);
    }
}

void Sequencer::suspend(std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                        std::function<bool()> condition) {
    if (!running_) {
        Log::error("A sequence waited outside the sequencer; it will not resume");
        return;
    }
    Entry& e = *running_;
    // Kept apart from root: step() continues at the handle that waited, while end and destruction
    // go by root.
    e.resumePoint = h;
    e.kind = kind;
    e.condition = std::move(condition);
    e.armedFrame = frame_;
    // Counts from the sequence's own clock, not the frame time, so late frames add no drift. With
    // frames every 0.08 s, a 0.1 s wait begun at 0 ends in the frame at 0.16 but leaves the clock
    // at 0.1; a second one is due at 0.2 and ends at 0.24, not 0.32.
    if (kind == detail::WaitKind::Seconds) e.deadline = e.clockGame + seconds;
    if (kind == detail::WaitKind::RealSeconds) e.deadline = e.clockReal + seconds;
}

void Sequencer::beginFrame(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    ++frame_;
}

void Sequencer::step() {
    double gameTime = gameTime_, realTime = realTime_;
    // Sequences started during this step wait for the next one.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        // A wait armed in this frame is skipped, so a sequence gets past at most one wait per
        // step.
        if (!e->alive || e->armedFrame >= frame_) continue;
        bool due = false;
        switch (e->kind) {
            case detail::WaitKind::Frame:
                due = true;
                break;
            case detail::WaitKind::While:
                due = !e->condition || !e->condition();
                break;
            case detail::WaitKind::Seconds:
                due = gameTime + kEpsilon >= e->deadline;
                break;
            case detail::WaitKind::RealSeconds:
                due = realTime + kEpsilon >= e->deadline;
                break;
        }
        if (!due) continue;
        // A timed wait ends exactly at its deadline; other waits end now.
        bool timed =
            e->kind == detail::WaitKind::Seconds || e->kind == detail::WaitKind::RealSeconds;
        e->clockGame = timed && e->kind == detail::WaitKind::Seconds ? e->deadline : gameTime;
        e->clockReal = timed && e->kind == detail::WaitKind::RealSeconds ? e->deadline : realTime;
        resume(*e);
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->alive; }),
        entries_.end());
}

double Sequencer::nextDueIn(float timeScale) const {
    double soonest = kIdle;
    for (const auto& e : entries_) {
        if (!e->alive) continue;
        switch (e->kind) {
            case detail::WaitKind::Frame:
            case detail::WaitKind::While:  // a condition can only be polled
                return 0;
            case detail::WaitKind::Seconds:
                // Game time stands still at scale 0, so these waits then set no wake time. At
                // scale 0.5, 1 game second left is 2 real seconds.
                if (timeScale > 0)
                    soonest = std::min(soonest, (e->deadline - gameTime_) / timeScale);
                break;
            case detail::WaitKind::RealSeconds:
                soonest = std::min(soonest, e->deadline - realTime_);
                break;
        }
    }
    // An overdue wait gives a negative time, reported as 0.
    return std::max(soonest, 0.0);
}

void Sequencer::destroyEntry(Entry& e) {
    if (!e.alive) return;
    // Set first, so destructors run by root.destroy() find no live entry if they stop this id
    // again.
    e.alive = false;
    if (e.executing) return;  // stopped from inside itself: its frame goes when it suspends
    auto root = std::exchange(e.root, {});
    e.condition = nullptr;
    if (root) root.destroy();
}

Sequencer::Entry* Sequencer::find(std::uint32_t id) {
    for (auto& e : entries_)
        if (e->id == id && e->alive) return e.get();
    return nullptr;
}

const Sequencer::Entry* Sequencer::find(std::uint32_t id) const {
    for (auto& e : entries_)
        if (e->id == id && e->alive) return e.get();
    return nullptr;
}

void Sequencer::stop(std::uint32_t id) {
    if (Entry* e = find(id)) destroyEntry(*e);
}

void Sequencer::stopOwnedBy(const Node* owner) {
    for (auto& e : entries_)
        if (e->alive && e->owner == owner) destroyEntry(*e);
}

void Sequencer::stopAll() {
    for (auto& e : entries_) destroyEntry(*e);
    entries_.clear();
}

bool Sequencer::running(std::uint32_t id) const {
    return find(id) != nullptr;
}

// Dead entries can still sit in the list until step() erases them, so its size would be too high.
int Sequencer::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

namespace detail {
void suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> condition) {
    if (Sequencer* s = Sequencer::current()) s->suspend(h, kind, seconds, std::move(condition));
}
}  // namespace detail

bool SequenceHandle::running() const {
    Sequencer* s = Sequencer::current();
    return id_ && s && s->running(id_);
}

void SequenceHandle::stop() const {
    if (Sequencer* s = Sequencer::current(); s && id_) s->stop(id_);
}

SequenceHandle startSequence(Node& owner, Sequence sequence) {
    Sequencer* s = Sequencer::current();
    if (!s) {
        Log::error("startSequence without a running App");
        return {};
    }
    return s->start(&owner, std::move(sequence));
}

void stopSequences(const Node& owner) {
    if (Sequencer* s = Sequencer::current()) s->stopOwnedBy(&owner);
}

}  // namespace platform
