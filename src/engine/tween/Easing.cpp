/*
 * Maps a tween's time fraction to its progress with one stateless formula per curve. Evaluate
 * clamps the fraction before it picks a curve, and the formulas lean on that: the circular ones
 * would take the root of a negative number outside 0..1. The in-out curves are two half-size
 * pieces that meet at 0.5, and the bounce curves all reuse the OutBounce helper, mirrored or
 * rescaled.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {

constexpr float kBack = 1.70158f;  // the overshoot of the back curves (about 10 %)
// InOutBack halves the height of each piece, which would halve the overshoot too; the larger
// constant brings it back to about 10 % of the full range.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // Four arcs of a ball dropping onto the floor, each a quarter as high.
    constexpr float n = 7.5625f, d = 2.75f;
    // n is d squared, so this arc reaches exactly 1 at t = 1/d, where the next one starts.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves t to the arc's lowest point, so the square is 0 there. For t = 0.5 this gives
        // about -0.045, and the result is 0.766.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease e, float t) {
    t = Mathf::Clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float c = kBackInOut;
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic: {
            // The ends are returned as they are because the decaying wave does not quite vanish:
            // at t = 0 the formula would give about -0.0005.
            if (t <= 0 || t >= 1) return t;
            constexpr float c = 2 * kPi / 3;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t <= 0 || t >= 1) return t;
            constexpr float c = 2 * kPi / 3;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            if (t <= 0 || t >= 1) return t;
            constexpr float c = 2 * kPi / 4.5f;
            // At t = 0.5 the sine is -1, so both branches below give 0.5 and the halves join
            // without a jump.
            float s = std::sin((20 * t - 11.125f) * c);
            return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2
                            : std::exp2(-20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the whole bounce in half the time and height: t = 0.25 gives (1 -
            // 0.766) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace eng
