#pragma once

#include <limits>

namespace platform {

// Answers to "how soon must the frame loop run again if nothing happens", in seconds:
// 0 asks for the next frame, kIdle for none until an event (input, posted work) arrives.
inline constexpr double kIdle = std::numeric_limits<double>::infinity();

}  // namespace platform
