#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The address of a network service, from one place for every service: the environment variable
// `envVar` when it is set and not empty, else member `key` of the resource "Settings/Network".
// An address is "http://host[:port]" with an optional path; anything else is refused with a
// warning. nullopt means offline: no request may be made.
// Keys in use: "TimeServer" (CHESS_TIME_SERVER), "OnlineCheck" (CHESS_ONLINE_CHECK).
std::optional<std::string> networkAddress(std::string_view envVar, std::string_view key);

// True when `address` has the form above.
bool isHttpAddress(std::string_view address);

}  // namespace platform
