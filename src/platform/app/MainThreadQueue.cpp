/*
 * Hands closures to the frame loop: post() appends under the mutex, run() takes and calls the
 * whole batch.
 */
#include "platform/app/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (pending_.size() == 1 && wake_) wake_();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

void MainThreadQueue::setWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadQueue::run() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // Swapping frees the lock before the work runs, so work may itself post(); that waits for
        // the next run().
        work.swap(pending_);
    }
    for (auto& w : work) w();
}

}  // namespace platform
