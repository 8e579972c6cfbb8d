#include "platform/app/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::run() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        work.swap(pending_);
    }
    for (auto& w : work) w();
}

}  // namespace platform
