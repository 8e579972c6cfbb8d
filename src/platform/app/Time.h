#pragma once

#include <cstdint>

namespace platform {

// Clocks of the frame loop, all in seconds.
class Time {
public:
    // Last frame's duration times timeScale, and without it.
    float deltaTime() const { return delta_ * scale_; }
    float unscaledDeltaTime() const { return delta_; }
    // Real seconds since start-up (virtual in headless runs: the sum of the stepped frames).
    double realtimeSinceStartup() const { return real_; }
    // Scaled seconds since start-up.
    double time() const { return game_; }
    float timeScale() const { return scale_; }
    void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return frames_; }

    // Frame loop only.
    void advance(float realDelta) {
        delta_ = realDelta;
        real_ += realDelta;
        game_ += double(realDelta) * scale_;
        ++frames_;
    }

private:
    float delta_ = 0;
    float scale_ = 1;
    double real_ = 0;
    double game_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace platform
