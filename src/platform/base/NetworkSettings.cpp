/*
 * Looks up a service address in the environment or in a JSON resource, trims it, and returns it
 * only if its form passes isHttpAddress(). Nothing is kept here between calls. A missing or empty
 * address gives nullopt without a warning from networkAddress(), while a malformed one is logged
 * first.
 */
#include "platform/base/NetworkSettings.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/ResourceLoader.h"

namespace platform {

namespace {

std::optional<std::string> fromResource(std::string_view key) {
    std::optional<std::string> text = ResourceLoader().loadText("Settings/Network");
    if (!text) return std::nullopt;
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object
    // either, so the next check catches both cases.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::warning("Network settings: Settings/Network is not a JSON object; offline");
        return std::nullopt;
    }
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Brackets and colons allow a port and IPv6 literals, as in "[::1]:8080". The cast is needed
// because isalnum is undefined for negative char values.
bool hostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '[' ||
           c == ']' || c == ':';
}

}  // namespace

bool isHttpAddress(std::string_view address) {
    constexpr std::string_view scheme = "http://";
    if (address.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = address.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (host.empty() || host.front() == ':') return false;
    for (char c : host)
        if (!hostChar(c)) return false;
    if (slash == std::string_view::npos) return true;
    for (char c : rest.substr(slash))
        if (static_cast<unsigned char>(c) <= ' ' || c == '#' || c == '?') return false;
    return true;
}

std::optional<std::string> networkAddress(std::string_view envVar, std::string_view key) {
    std::optional<std::string> address;
    std::string source;
    const char* env = std::getenv(std::string(envVar).c_str());
    // A variable that is set wins even if its address turns out malformed; the resource is not
    // tried then.
    if (env && *env) {
        address = env;
        source = std::string(envVar);
    } else {
        address = fromResource(key);
        source = "Settings/Network " + std::string(key);
    }
    if (!address || address->empty()) return std::nullopt;
    while (address->size() > 7 && address->back() == '/') address->pop_back();
    if (!isHttpAddress(*address)) {
        Log::warning("Network settings: " + source +
                     " is not an http://host[:port] address; offline");
        return std::nullopt;
    }
    return address;
}

}  // namespace platform
