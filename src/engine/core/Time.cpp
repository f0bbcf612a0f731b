#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace eng {

static const TimeState& T() {
    static const TimeState none;
    World* w = World::Current();
    return w ? w->time() : none;
}

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::timeScale() {
    return T().timeScale;
}
int64_t Time::frameCount() {
    return T().frameCount;
}
void Time::SetTimeScale(float s) {
    if (World* w = World::Current()) w->time().timeScale = s < 0 ? 0 : s;
}

}  // namespace eng
