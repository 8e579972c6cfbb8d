#pragma once

#include <functional>

// Whether the internet is reachable now: a GET of the configured address ("OnlineCheck",
// CHESS_ONLINE_CHECK) answered within the timeout. No address configured means no, at once and
// without a request; otherwise the answer comes in a later frame.
struct OnlineCheck {
    static void Query(float timeoutSeconds, std::function<void(bool online)> done);
};
