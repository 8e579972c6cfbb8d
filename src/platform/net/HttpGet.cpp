#include "platform/net/HttpGet.h"

#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <httplib.h>
#endif

#include "platform/app/App.h"
#include "platform/base/NetworkSettings.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__

// The browser's fetch, waited for on this worker thread (a synchronous fetch is allowed off the
// page's main thread). The time server must send CORS headers, and an https page cannot reach
// an http one.
HttpResult fetch(const std::string& url, float timeoutSeconds, std::size_t maxBody) {
    HttpResult result;
    if (!isHttpAddress(url)) {
        result.error = "not an http address";
        return result;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    emscripten_fetch_t* reply = emscripten_fetch(&attr, url.c_str());
    if (!reply) {
        result.error = "fetch failed";
        return result;
    }
    result.status = reply->status;
    if (reply->status == 0) {
        result.error = "no reply (network, CORS or timeout)";
    } else if (reply->numBytes > maxBody) {
        result.error = "reply longer than " + std::to_string(maxBody) + " bytes";
    } else {
        result.body.assign(reply->data, static_cast<std::size_t>(reply->numBytes));
        result.ok = reply->status >= 200 && reply->status < 300;
        if (!result.ok) result.error = "HTTP " + std::to_string(reply->status);
    }
    emscripten_fetch_close(reply);
    return result;
}

#else

HttpResult fetch(const std::string& url, float timeoutSeconds, std::size_t maxBody) {
    HttpResult result;
    if (!isHttpAddress(url)) {
        result.error = "not an http address";
        return result;
    }
    const std::size_t pathAt = url.find('/', 7);
    const std::string origin = url.substr(0, pathAt);
    const std::string path = pathAt == std::string::npos ? "/" : url.substr(pathAt);

    httplib::Client client(origin);
    const auto usec = std::chrono::microseconds(static_cast<long long>(timeoutSeconds * 1e6));
    const auto sec = std::chrono::duration_cast<std::chrono::seconds>(usec);
    const auto rest = std::chrono::duration_cast<std::chrono::microseconds>(usec - sec);
    client.set_connection_timeout(sec.count(), rest.count());
    client.set_read_timeout(sec.count(), rest.count());
    client.set_write_timeout(sec.count(), rest.count());

    bool tooLong = false;
    auto reply = client.Get(
        path, httplib::Headers{}, [&](const httplib::Response&) { return true; },
        [&](const char* data, std::size_t length) {
            if (result.body.size() + length > maxBody) {
                tooLong = true;
                return false;
            }
            result.body.append(data, length);
            return true;
        });
    if (tooLong) {
        result.body.clear();
        result.error = "reply longer than " + std::to_string(maxBody) + " bytes";
        return result;
    }
    if (!reply) {
        result.error = httplib::to_string(reply.error());
        return result;
    }
    result.status = reply->status;
    result.ok = reply->status >= 200 && reply->status < 300;
    if (!result.ok) result.error = "HTTP " + std::to_string(reply->status);
    return result;
}

#endif

}  // namespace

void httpGet(std::string url, float timeoutSeconds, std::size_t maxBody,
             std::function<void(const HttpResult&)> done) {
    std::weak_ptr<MainThreadQueue> queue = App::instance().mainThreadQueue();
    std::thread([url = std::move(url), timeoutSeconds, maxBody, done = std::move(done),
                 queue]() mutable {
        auto result = std::make_shared<HttpResult>(fetch(url, timeoutSeconds, maxBody));
        if (auto q = queue.lock()) q->post([done = std::move(done), result] { done(*result); });
    }).detach();
}

}  // namespace platform
