/*
 * Stretches a 64-bit seed into four 32-bit state words and derives each draw from them. Integer,
 * float and vector draws share one stream, so the number and order of calls decide what later
 * calls return. The static functions forward to the current world's source, or to a process-wide
 * fallback while no world exists.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace eng {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state maps to itself, so NextU32 would return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomSource::Range(int a, int b) {
    if (b <= a) return a;
    // Subtracting in 64 bits avoids int overflow: from -2000000000 to 2000000000 the span is
    // 4000000000, which still fits in 32 unsigned bits.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-and-reject: no bias toward small values.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // Equals 2^32 % span, the number of low values to reject: 4 for a span of 6.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    // The high half is the offset: for Range(10, 16), a draw of 0x40000000 makes m 1.5 * 2^32,
    // giving 11.
    return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

float RandomSource::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomSource::Range(float a, float b) {
    return a + (b - a) * Value();
}

Vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order. Points
        // outside the sphere are redrawn, which keeps the density even.
        Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vec3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as they are too short to normalize
        // reliably.
        if (v.SqrMagnitude() > 1e-4f) return v.Normalized();
    }
}

Vec2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

static RandomSource& Src() {
    static RandomSource fallback;
    World* w = World::Current();
    return w ? w->random() : fallback;
}

int Random::Range(int a, int b) {
    return Src().Range(a, b);
}
float Random::Range(float a, float b) {
    return Src().Range(a, b);
}
float Random::value() {
    return Src().Value();
}
Vec3 Random::insideUnitSphere() {
    return Src().InsideUnitSphere();
}
Vec3 Random::onUnitSphere() {
    return Src().OnUnitSphere();
}
Vec2 Random::insideUnitCircle() {
    return Src().InsideUnitCircle();
}
void Random::InitState(uint64_t seed) {
    Src().Seed(seed);
}

}  // namespace eng
