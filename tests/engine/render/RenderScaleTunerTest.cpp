// The render scale a first start on a software driver settles on, from the
// drawn frames' times: lowered an eighth at a time while the median of a
// batch misses the budget, never below a half, never lowered for a machine
// that keeps it, and deaf to a few slow frames among quick ones.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/RenderScaleTuner.h"

using eng::RenderScaleTuner;

namespace {

struct TunerCase {
    const char* name;
    // The frame time at a scale (the pixel work shrinks with its square).
    std::function<float(float scale, int frame)> frameMs;
    float settlesAt;
};

void PrintTo(const TunerCase& c, std::ostream* os) {
    *os << c.name;
}

class Tuner : public testing::TestWithParam<TunerCase> {};

TEST_P(Tuner, SettlesOnTheScaleThatKeepsTheBudget) {
    const TunerCase& c = GetParam();
    RenderScaleTuner t(1.0f, 18.0f);
    int frames = 0;
    while (!t.settled() && frames < 1000) {
        t.AddFrame(c.frameMs(t.scale(), frames));
        ++frames;
    }
    ASSERT_TRUE(t.settled()) << "still tuning after " << frames << " frames";
    EXPECT_FLOAT_EQ(t.scale(), c.settlesAt);
    // Settled, it stays put whatever comes.
    for (int i = 0; i < 100; ++i) t.AddFrame(500);
    EXPECT_FLOAT_EQ(t.scale(), c.settlesAt);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Tuner,
    testing::Values(TunerCase{"QuickMachineKeepsFullScale", [](float, int) { return 9.0f; }, 1.0f},
                    TunerCase{"AFewSlowFramesDontCount",
                              [](float, int f) { return f % 5 == 0 ? 60.0f : 12.0f; }, 1.0f},
                    TunerCase{"SlowMachineStepsDown", [](float s, int) { return 30.0f * s * s; },
                              0.75f},  // 16.9 ms at 0.75
                    TunerCase{"VerySlowMachineStopsAtAHalf",
                              [](float s, int) { return 200.0f * s * s; }, 0.5f}),
    [](const testing::TestParamInfo<TunerCase>& i) { return std::string(i.param.name); });

}  // namespace
