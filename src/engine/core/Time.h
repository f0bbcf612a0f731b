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

// Static access to the current world's clock, in the form game code reads it.
struct Time {
    static float deltaTime();  // the fixed delta inside FixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float s);
    static int64_t frameCount();
};

}  // namespace eng
