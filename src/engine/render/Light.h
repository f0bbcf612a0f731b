#pragma once
// A light: the sun (directional), a lamp (point) or a spot.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 3> kNames = {"directional", "point", "spot"};
};

class Light : public Behaviour {
    ENG_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    static void Reflect(ComponentBuilder<Light>& b);
};

}  // namespace eng
