/*
 * A small additive synthesiser: each generator adds its samples onto one shared float buffer, so
 * calls overlap and mix in any order. The buffer's length is fixed at construction, and index()
 * maps seconds to positions clamped to it. finish() comes after the last generator, because it
 * scales the finished mix, and save() then turns the floats into a WAV file.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/base/Log.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * M_PI;

// The decay already runs during the attack, so the peak stays a little below 1. At t = decay a
// fully risen sound is down to about 0.37.
double envelope(double t, double attack, double decay) {
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

// WAV stores numbers low byte first; splitting by hand gives that order on any host.
void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 255), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Synth::Synth(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0f) {}

// Negative times become 0 and late ones the buffer's size, so the generators' loops cannot write
// past the end. 0.5 s gives sample 22050.
size_t Synth::index(double seconds) const {
    return std::min(samples_.size(), static_cast<size_t>(std::max(0.0, seconds) * kRate));
}

void Synth::tone(double at, double freq, double length, double amp, double attack, double decay,
                 int partials) {
    const size_t begin = index(at), end = index(at + length);
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        double v = 0;
        // Partial k starts at 1/k² of the first, so three partials weigh 1, 1/4 and 1/9, and the
        // higher ones die away sooner.
        for (int k = 1; k <= partials; ++k)
            v += std::sin(kTwoPi * freq * k * t) / (k * k) * std::exp(-t * (k - 1) * 6);
        samples_[i] += static_cast<float>(amp * envelope(t, attack, decay) * v);
    }
}

void Synth::sweep(double at, double f0, double f1, double length, double amp, double decay) {
    const size_t begin = index(at), end = index(at + length);
    double phase = 0;
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        // Equal times give equal pitch ratios: halfway from 400 to 1600 Hz is 800, not 1000. Both
        // ends must be above zero.
        const double f = f0 * std::pow(f1 / f0, t / length);
        // Phase is summed step by step because the frequency changes; computing it as f * t would
        // bend the pitch wrongly.
        phase += kTwoPi * f / kRate;
        samples_[i] += static_cast<float>(amp * envelope(t, 0.004, decay) * std::sin(phase));
    }
}

void Synth::noise(double at, double length, double amp, double cutoff, double decay,
                  uint32_t seed) {
    const size_t begin = index(at), end = index(at + length);
    // Smoothing factor of a one-pole low-pass: a cutoff of 6000 Hz gives about 0.57, and lower
    // cutoffs follow the noise more slowly.
    const double k = 1 - std::exp(-kTwoPi * cutoff / kRate);
    double low = 0;
    for (size_t i = begin; i < end; ++i) {
        // The multiplication wraps at 32 bits by design. A fixed seed repeats the same noise on
        // every run, and the shift below keeps the upper 24 bits, mapped to -1 up to just under 1.
        seed = seed * 1664525u + 1013904223u;
        const double white = (seed >> 8) / static_cast<double>(1 << 24) * 2 - 1;
        low += k * (white - low);
        const double t = static_cast<double>(i - begin) / kRate;
        samples_[i] += static_cast<float>(amp * envelope(t, 0.0005, decay) * low);
    }
}

void Synth::buzz(double at, double freq, double length, double amp) {
    const size_t begin = index(at), end = index(at + length);
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        double v = 0;
        for (int k = 1; k <= 9; k += 2) v += std::sin(kTwoPi * freq * k * t) / k;
        // Rises over 5 ms and falls over the last 10: with length 0.09, the gate is 0.5 at 0.085
        // s.
        const double gate = std::min({1.0, t / 0.005, (length - t) / 0.01});
        samples_[i] += static_cast<float>(amp * gate * v);
    }
}

void Synth::finish(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (loudest > 0) {
        const float scale = static_cast<float>(peak) / loudest;
        for (float& s : samples_) s *= scale;
    }
    // 5 ms is 220 samples; the loop counts back from the end, so the very last sample becomes
    // exactly 0.
    const size_t fade = std::min(samples_.size(), static_cast<size_t>(kRate * 0.005));
    for (size_t i = 0; i < fade; ++i)
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / fade;
}

bool Synth::save(const std::filesystem::path& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);         // format chunk size
    put16(out, 1);          // PCM
    put16(out, 1);          // mono
    put32(out, kRate);      // samples per second
    put32(out, kRate * 2);  // bytes per second
    put16(out, 2);          // bytes per frame
    put16(out, 16);         // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples_) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // Closing first flushes the stream, so a late write error also shows in the check below.
    out.close();
    if (!out) {
        platform::Log::error("assetgen: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace assetgen
