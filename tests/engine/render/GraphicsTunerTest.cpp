// The graphics settings a first start on a software driver settles on, from
// the drawn frames' times: while the median of a batch misses the budget it
// gives up the edges' multisampling, then the filter, then the shadows'
// filter, and only then an eighth of the scale at a time, never below a
// half; a machine that keeps the budget keeps everything, a few slow frames
// among quick ones change nothing, and where nothing keeps the budget the
// quickest settings are kept (a lower scale adds a pass to scale it up).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/GraphicsTuner.h"

using eng::EdgeSmoothing;
using eng::GraphicsSettings;
using eng::GraphicsTuner;
using eng::ShadowQuality;

namespace {

// A frame's cost on a made-up machine: a fixed part, the pixels (the scale
// squared) and what each setting adds.
struct Machine {
    float fixed, pixels, multisample, filter, highShadows, upscale = 0;
    float FrameMs(const GraphicsSettings& g) const {
        const float edges = g.edges == EdgeSmoothing::Multisample ? multisample
                            : g.edges == EdgeSmoothing::Filter    ? filter
                                                                  : 0;
        const float shadows = g.shadows == ShadowQuality::High ? highShadows : 0;
        return fixed + (pixels + edges + shadows) * g.renderScale * g.renderScale +
               (g.renderScale < 1 ? upscale : 0);
    }
};

struct TunerCase {
    const char* name;
    Machine machine;
    int slowEvery;  // every n-th frame takes 60 ms (0: none)
    EdgeSmoothing edges;
    ShadowQuality shadows;
    float scale;
};

void PrintTo(const TunerCase& c, std::ostream* os) {
    *os << c.name;
}

class Tuner : public testing::TestWithParam<TunerCase> {};

TEST_P(Tuner, GivesUpEdgesThenShadowsThenScaleUntilTheBudgetHolds) {
    const TunerCase& c = GetParam();
    GraphicsSettings start;
    start.edges = EdgeSmoothing::Multisample;
    start.shadows = ShadowQuality::High;
    start.renderScale = 1;
    GraphicsTuner t(start, 14.0f);
    int frames = 0;
    while (!t.settled() && frames < 2000) {
        const bool slow = c.slowEvery && frames % c.slowEvery == 0;
        t.AddFrame(slow ? 60.0f : c.machine.FrameMs(t.settings()));
        ++frames;
    }
    ASSERT_TRUE(t.settled()) << "still tuning after " << frames << " frames";
    EXPECT_EQ(t.settings().edges, c.edges);
    EXPECT_EQ(t.settings().shadows, c.shadows);
    EXPECT_FLOAT_EQ(t.settings().renderScale, c.scale);
    // Settled, it stays put whatever comes.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(t.AddFrame(500));
    EXPECT_EQ(t.settings().edges, c.edges);
    EXPECT_FLOAT_EQ(t.settings().renderScale, c.scale);
}

constexpr auto kMsaa = EdgeSmoothing::Multisample;
constexpr auto kFilter = EdgeSmoothing::Filter;
constexpr auto kNoEdges = EdgeSmoothing::Off;
constexpr auto kHigh = ShadowQuality::High;
constexpr auto kLow = ShadowQuality::Low;

INSTANTIATE_TEST_SUITE_P(
    Machines, Tuner,
    testing::Values(
        // fixed, pixels, multisample, filter, high shadows
        TunerCase{"AQuickMachineKeepsEverything", {2, 6, 3, 2, 1}, 0, kMsaa, kHigh, 1.0f},
        TunerCase{"AFewSlowFramesDontCount", {2, 6, 3, 2, 1}, 5, kMsaa, kHigh, 1.0f},
        TunerCase{"TheFilterWhenMultisamplingIsTooDear", {2, 8, 12, 3, 1}, 0, kFilter, kHigh, 1.0f},
        TunerCase{"NoSmoothingBeforeTheShadowsGo", {2, 10, 20, 8, 1}, 0, kNoEdges, kHigh, 1.0f},
        TunerCase{"TheShadowsFilterBeforeTheScale", {2, 10, 20, 8, 4}, 0, kNoEdges, kLow, 1.0f},
        TunerCase{"TheScaleLast", {2, 16, 30, 10, 4}, 0, kNoEdges, kLow, 0.75f},
        TunerCase{"NotBelowAHalf", {2, 200, 30, 10, 4}, 0, kNoEdges, kLow, 0.5f},
        // Scaling the picture up costs more than the pixels it saves.
        TunerCase{
            "AScaleThatSavesNothingIsNotKept", {12, 6, 30, 10, 4, 5}, 0, kNoEdges, kLow, 1.0f}),
    [](const testing::TestParamInfo<TunerCase>& i) { return std::string(i.param.name); });

}  // namespace
