#pragma once
// The one seedable source of randomness (xoshiro128**, seeded through
// splitmix64), so a seeded run draws the same numbers on every machine.

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // Float in [a, b], both ends included.
    float Range(float a, float b);
    // Float in [0, 1], both ends included.
    float Value();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();

private:
    uint32_t s_[4] = {};
};

// Static access to the current world's source, as game code reads it.
struct Random {
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static Vec2 insideUnitCircle();
    static void InitState(uint64_t seed);
};

}  // namespace eng
