#pragma once

#include <cmath>
#include <cstdint>

namespace assetgen {

// Seeded value noise: the same seed gives the same texture on every machine and every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // Smooth noise in [0, 1] at a point; one unit is one lattice cell.
    double at(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = smooth(x - fx), ty = smooth(y - fy);
        const double top = lerp(lattice(ix, iy), lattice(ix + 1, iy), tx);
        const double bottom = lerp(lattice(ix, iy + 1), lattice(ix + 1, iy + 1), tx);
        return lerp(top, bottom, ty);
    }

    // Sum of octaves, each twice the frequency and half the weight of the one before.
    double fractal(double x, double y, int octaves) const {
        double sum = 0, weight = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * at(x, y);
            total += weight;
            x *= 2, y *= 2, weight /= 2;
        }
        return sum / total;
    }

    // A uniform value in [0, 1) for an integer pair: per-square variation, sparkles.
    double hash(int x, int y) const { return lattice(x, y); }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    double lattice(int x, int y) const {
        uint32_t h = seed_ ^ (static_cast<uint32_t>(x) * 0x27d4eb2dU) ^
                     (static_cast<uint32_t>(y) * 0x165667b1U);
        h ^= h >> 15, h *= 0x2c1b3c6dU, h ^= h >> 12, h *= 0x297a2d39U, h ^= h >> 15;
        return (h & 0xffffff) / static_cast<double>(0x1000000);
    }

    uint32_t seed_;
};

}  // namespace assetgen
