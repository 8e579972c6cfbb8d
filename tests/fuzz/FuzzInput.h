#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Log.h"

// What every target shares: the input as text, quiet logs, and a check that stops the run with
// a message (libFuzzer keeps the input that failed it).
namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void QuietLogs() {
    platform::Log::setStderrEnabled(false);
}

inline void Check(bool holds, const char* what, const std::string& detail = "") {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace fuzz
