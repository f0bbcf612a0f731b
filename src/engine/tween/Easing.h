#pragma once
// Easing curves: each maps the time fraction 0..1 of a tween to its progress,
// 0 at the start and 1 at the end. Back and elastic curves overshoot on the
// way; bounce lands like a dropped ball.

#include <array>

#include "engine/core/Codec.h"

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

template <>
struct EnumNames<Ease> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 22> kNames = {
        "linear",       "inQuad",   "outQuad",   "inOutQuad",  "inCubic",   "outCubic",
        "inOutCubic",   "inSine",   "outSine",   "inOutSine",  "inCirc",    "outCirc",
        "inOutCirc",    "inBack",   "outBack",   "inOutBack",  "inElastic", "outElastic",
        "inOutElastic", "inBounce", "outBounce", "inOutBounce"};
};

class Easing {
public:
    // `t` is clamped to 0..1.
    [[nodiscard]] static float Evaluate(Ease e, float t);
};

}  // namespace eng
