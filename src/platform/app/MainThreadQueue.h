#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work handed from other threads to the frame loop, which runs it at the start of its next frame.
class MainThreadQueue {
public:
    // Any thread.
    void post(std::function<void()> work);
    // Main thread: runs and forgets what was posted before the call.
    void run();
    bool empty() const;
    // Called from post() when work arrives at an empty queue, on the posting thread: wakes a
    // frame loop that sleeps.
    void setWake(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::function<void()> wake_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
