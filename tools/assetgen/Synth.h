#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// A mono sound being built from tones, sweeps and noise bursts, written as 16-bit PCM WAV.
class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(double seconds);

    // A tone with the given partials (multiples of freq, each weaker and faster decaying),
    // starting at `at` seconds, rising in `attack` seconds and decaying with time constant `decay`.
    void tone(double at, double freq, double length, double amp, double attack, double decay,
              int partials = 1);
    // A sine whose pitch glides exponentially from f0 to f1 over its length.
    void sweep(double at, double f0, double f1, double length, double amp, double decay);
    // Low-passed white noise (cutoff in Hz), decaying with time constant `decay`.
    void noise(double at, double length, double amp, double cutoff, double decay, uint32_t seed);
    // Odd harmonics of freq: a soft square wave, for the buzz of a refused move.
    void buzz(double at, double freq, double length, double amp);

    // Scales to the given peak and fades the last milliseconds so no click ends the sound.
    void finish(double peak);
    bool save(const std::filesystem::path& path) const;

    const std::vector<float>& samples() const { return samples_; }

private:
    size_t index(double seconds) const;
    std::vector<float> samples_;
};

}  // namespace assetgen
