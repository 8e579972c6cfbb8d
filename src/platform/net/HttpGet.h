#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct HttpResult {
    bool ok = false;  // an HTTP 2xx reply whose body fit the limit
    int status = 0;   // 0 when no reply came
    std::string body;
    std::string error;  // why ok is false
};

// GET of `url` ("http://host[:port]/path") on a worker thread of its own, so the frame loop never
// waits. `done` runs on the main thread, inside a later App::step, once the reply, an error or
// the timeout is in; it never runs when the App is gone by then. A body longer than `maxBody`
// bytes is cut off and reported as an error.
void httpGet(std::string url, float timeoutSeconds, std::size_t maxBody,
             std::function<void(const HttpResult&)> done);

}  // namespace platform
