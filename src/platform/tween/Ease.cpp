/*
 * Turns linear progress into eased progress. The helpers mostly hold "in" curves, and evaluate()
 * derives the "out" and "in-out" forms by mirroring them, so a change to one helper changes its
 * whole family. Back and elastic curves leave the range 0..1 on the way, so callers must accept
 * such values.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
// Weight of the squared term in inBack(): a larger value makes the curve dip further below 0.
constexpr float kBack = 1.70158f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t;
    // A sine wave whose size doubles with every 0.1 of t; at t = 0.5 it gives about -0.016.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
// In-out from an "in" curve: first half in, second half mirrored.
template <class F>
float inOut(F in, float t) {
    // With a square curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float inExpo(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float inCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float inBack(float t) {
    // Negative until t reaches kBack / (kBack + 1), about 0.63.
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float inSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}
}  // namespace

float evaluate(Ease ease, float t) {
    // Pins both ends exactly; just above 0, inExpo() would still give about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Turns an "in" curve by half a turn: for a cube, t = 0.5 gives 1 - 0.125 = 0.875.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    auto pw = [](int n) { return [n](float x) { return power(x, n); }; };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return power(t, 2);
        case Ease::OutQuad:
            return out(pw(2));
        case Ease::InOutQuad:
            return inOut(pw(2), t);
        case Ease::InCubic:
            return power(t, 3);
        case Ease::OutCubic:
            return out(pw(3));
        case Ease::InOutCubic:
            return inOut(pw(3), t);
        case Ease::InQuart:
            return power(t, 4);
        case Ease::OutQuart:
            return out(pw(4));
        case Ease::InOutQuart:
            return inOut(pw(4), t);
        case Ease::InQuint:
            return power(t, 5);
        case Ease::OutQuint:
            return out(pw(5));
        case Ease::InOutQuint:
            return inOut(pw(5), t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return out(inExpo);
        case Ease::InOutExpo:
            return inOut(inExpo, t);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(inCirc);
        case Ease::InOutCirc:
            return inOut(inCirc, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack);
        case Ease::InOutBack:
            return inOut(inBack, t);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return out(inElastic);
        case Ease::InOutElastic:
            return inOut(inElastic, t);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(inBounce, t);
    }
    // Reached only for a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace platform
