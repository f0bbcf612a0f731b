// Every easing curve starts at 0 and ends at 1, and each has its own shape.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

using namespace eng;

namespace {

// Samples Easing::Evaluate in three ways: at and beyond both ends for every named curve, at single
// points with known values, and at 99 steps inside the range for the curves that may overshoot.
// The first test walks the EnumNames table, so a curve added there is covered without touching the
// test, while the other two name their curves one by one.
TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (size_t i = 0; i < EnumNames<Ease>::kNames.size(); ++i) {
        // Relies on the enum values counting up from 0 in the same order as kNames.
        Ease e = static_cast<Ease>(i);
        const char* name = EnumNames<Ease>::kNames[i];
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-5f) << name;
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-5f) << name;
        EXPECT_NEAR(Easing::Evaluate(e, -2), 0, 1e-5f) << name << " clamps before the start";
        EXPECT_NEAR(Easing::Evaluate(e, 3), 1, 1e-5f) << name << " clamps after the end";
    }
}

TEST(Easing, ShapesAtChosenPoints) {
    struct Point {
        Ease e;
        // Input time and expected output. InOutCubic at 0.75, for example, gives 1 - 4 * 0.25^3 =
        // 0.9375.
        float t, v;
    } points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // A dropped ball touches the floor at the end of its first fall.
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Easing::Evaluate(p.e, p.t), p.v, 1e-4f)
            << EnumNames<Ease>::kNames[static_cast<size_t>(p.e)] << " at " << p.t;
}

TEST(Easing, BackAndElasticOvershootWhileBounceNeverDoes) {
    // The maxima start at 0 and minBounce at 1, so the samples have to move them.
    float maxBack = 0, minInBack = 0, maxElastic = 0, maxBounce = 0, minBounce = 1;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100;
        maxBack = std::max(maxBack, Easing::Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Easing::Evaluate(Ease::InBack, t));
        maxElastic = std::max(maxElastic, Easing::Evaluate(Ease::OutElastic, t));
        maxBounce = std::max(maxBounce, Easing::Evaluate(Ease::OutBounce, t));
        minBounce = std::min(minBounce, Easing::Evaluate(Ease::OutBounce, t));
    }
    EXPECT_GT(maxBack, 1.05f);  // about a tenth past the end
    EXPECT_LT(maxBack, 1.15f);
    EXPECT_LT(minInBack, -0.05f);  // pulls back before going
    EXPECT_GT(maxElastic, 1.2f);
    // No tolerance here: a bounce may touch 1 but not pass it.
    EXPECT_LE(maxBounce, 1.0f);
    EXPECT_GE(minBounce, 0.0f);
}

}  // namespace
