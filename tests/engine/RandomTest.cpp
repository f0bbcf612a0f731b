// The random source: ranges with a fixed seed, and that a seed repeats.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"

using namespace eng;

// Draws many values from seeded random sources and checks their bounds and repeatability. Integer
// ranges leave out the upper end, while float ranges may return it. Fixed seeds make a failure
// repeat on the next run, and the last test ties the static Random calls to the current world's
// source.
TEST(RandomSource, IntegerDrawsStayInHalfOpenRangeAndReachBothEnds) {
    RandomSource r(42);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(15, 20);
        ASSERT_GE(v, 15);
        ASSERT_LT(v, 20);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{15, 16, 17, 18, 19}));
    EXPECT_EQ(r.Range(3, 3), 3);
    // With no room between the bounds, equal or reversed, the first one is returned.
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(0, 1), 0);
    for (int i = 0; i < 1000; ++i) {
        // This span is 4294967294, too wide for a signed int, so computing it as int would
        // overflow.
        int v = r.Range(-2147483647, 2147483647);
        ASSERT_LT(v, 2147483647);
    }
}

TEST(RandomSource, FloatDrawsStayInTheClosedRange) {
    RandomSource r(7);
    // These starts fail the closing checks, so draws must really come near both ends.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(-0.5f, 0.5f);
        ASSERT_GE(v, -0.5f);
        ASSERT_LE(v, 0.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, -0.49f);
    EXPECT_GT(hi, 0.49f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomSource, TheSameSeedGivesTheSameDraws) {
    RandomSource a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSource, TheWorldSourceIsTheOneGameCodeDraws) {
    World w;
    w.random().Seed(9);
    RandomSource ref(9);
    // Both sources must make the same draws in the same order; one extra draw on either side
    // shifts the rest.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), ref.Range(0, 1000));
}
