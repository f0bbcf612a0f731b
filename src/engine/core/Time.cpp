/*
 * Holds the clock pointer that game code reads, and sets the current world's time scale, with
 * negatives clamped to 0.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace eng {

namespace detail {
const TimeState kStillClock;
const TimeState* g_clock = &kStillClock;
}  // namespace detail

void Time::SetTimeScale(float s) {
    if (World* w = World::Current()) w->time().timeScale = s < 0 ? 0 : s;
}

}  // namespace eng
