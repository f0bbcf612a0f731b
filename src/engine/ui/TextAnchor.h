#pragma once
// Where a text sits in its box (interface texts) or about its object's origin
// (3D texts).

#include <array>

#include "engine/core/Codec.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 9> kNames = {
        "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
        "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
};

}  // namespace eng
