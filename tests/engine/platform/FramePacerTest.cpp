// The frame cap, on a clock the test moves: the frames of a second never
// outnumber the cap, a late wake-up does not slow the rate, a slow frame is
// not followed by a burst, and no cap sleeps nothing.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/FramePacer.h"

using eng::FramePacer;
using Ms = std::chrono::duration<double, std::milli>;

namespace {

struct PaceCase {
    const char* name;
    int cap;
    double workMs;       // what drawing a frame takes
    double oversleepMs;  // how late each sleep wakes
    double expectSecondsFor60;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Pacing : public testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, SixtyFramesTakeWhatTheCapAllows) {
    const PaceCase& c = GetParam();
    FramePacer::Clock::time_point t{};
    int sleeps = 0;
    FramePacer pacer(
        [&] { return t; },
        [&](FramePacer::Clock::time_point until) {
            ASSERT_GE(until, t) << "asked to sleep into the past";
            ++sleeps;
            t = until + std::chrono::duration_cast<FramePacer::Clock::duration>(Ms(c.oversleepMs));
        });
    pacer.SetCap(c.cap);
    auto frame = [&] {
        t += std::chrono::duration_cast<FramePacer::Clock::duration>(Ms(c.workMs));
        pacer.EndFrame();
    };
    frame();  // the first frame only starts the schedule
    const auto start = t;
    for (int i = 0; i < 60; ++i) frame();
    const double seconds = std::chrono::duration<double>(t - start).count();
    // Within one late wake-up of the schedule: lateness does not add up.
    EXPECT_NEAR(seconds, c.expectSecondsFor60, 0.0015);
    if (c.cap == 0 || c.workMs * c.cap >= 1000) {
        EXPECT_EQ(sleeps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameCap, Pacing,
                         testing::Values(PaceCase{"QuickFramesWaitForTheirShare", 30, 5, 0, 2.0},
                                         PaceCase{"LateWakeUpsDoNotSlowTheRate", 60, 4, 1, 1.0},
                                         PaceCase{"SlowFramesRunUnslept", 30, 50, 0, 3.0},
                                         PaceCase{"NoCapNoSleep", 0, 5, 0, 0.3}),
                         [](const testing::TestParamInfo<PaceCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(FrameCap, ASlowFrameIsNotMadeUpWithQuickOnes) {
    FramePacer::Clock::time_point t{};
    FramePacer pacer([&] { return t; }, [&](FramePacer::Clock::time_point until) { t = until; });
    pacer.SetCap(50);  // 20 ms a frame
    auto frame = [&](double ms) {
        t += std::chrono::duration_cast<FramePacer::Clock::duration>(Ms(ms));
        const auto before = t;
        pacer.EndFrame();
        return Ms(t - before).count();
    };
    frame(5);
    EXPECT_NEAR(frame(5), 15, 1e-6);
    EXPECT_NEAR(frame(100), 0, 1e-6);  // a hitch
    // The next quick frame still gets its whole share, not a shortened one.
    EXPECT_NEAR(frame(5), 15, 1e-6);
    // A changed cap starts again.
    pacer.SetCap(25);
    frame(5);
    EXPECT_NEAR(frame(5), 35, 1e-6);
}

}  // namespace
