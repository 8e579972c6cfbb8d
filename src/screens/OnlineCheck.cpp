/*
 * Answers through a callback whether an HTTP GET of a configured address succeeds, calling it once
 * on either path.
 */
#include "screens/OnlineCheck.h"

#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/NetworkSettings.h"
#include "platform/net/HttpGet.h"

void OnlineCheck::Query(float timeoutSeconds, std::function<void(bool)> done) {
    const std::optional<std::string> address =
        platform::networkAddress("CHESS_ONLINE_CHECK", "OnlineCheck");
    // Here the callback runs before Query returns, so the caller must have its state ready
    // beforehand.
    if (!address) return done(false);
    // The reply's body is not needed, only that one came.
    constexpr std::size_t maxBody = 64 * 1024;
    platform::httpGet(*address, timeoutSeconds, maxBody,
                      [done = std::move(done)](const platform::HttpResult& result) {
                          platform::Log::info(result.ok ? "Online check: reachable"
                                                        : "Online check: " + result.error);
                          done(result.ok);
                      });
}
