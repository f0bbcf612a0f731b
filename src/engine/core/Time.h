#pragma once
// Frame time as the game reads it. Scaled time stops while the time scale is
// 0 (pause panels, the sleep screen); unscaled time always runs.

#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0;          // scaled seconds since the world started
    double unscaledTime = 0;  // real seconds since the world started
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // scaled length of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps the fixed steps of one long frame
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

namespace detail {
// The current world's clock, or a still one at zero while no world exists.
// Each world points it at its own clock whenever it becomes current, so game
// code reads the frame time with one load and no call (every Update asks).
extern const TimeState kStillClock;
extern const TimeState* g_clock;
}  // namespace detail

// Static access to the current world's clock, in the form game code reads it.
struct Time {
    // The fixed delta inside FixedUpdate.
    static float deltaTime() {
        const TimeState& t = *detail::g_clock;
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    static float unscaledDeltaTime() { return detail::g_clock->unscaledDeltaTime; }
    static float fixedDeltaTime() { return detail::g_clock->fixedDeltaTime; }
    static float time() {
        const TimeState& t = *detail::g_clock;
        return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
    }
    static float unscaledTime() { return static_cast<float>(detail::g_clock->unscaledTime); }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale() { return detail::g_clock->timeScale; }
    static void SetTimeScale(float s);
    static int64_t frameCount() { return detail::g_clock->frameCount; }
};

}  // namespace eng
