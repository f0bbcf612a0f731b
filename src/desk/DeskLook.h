#pragma once
// Turning the head at the desk: "MX" and "MY" (the mouse with its right
// button held, or a touch pad) turn the desk camera, so the officer can look
// from the papers up to the window, the computer or the locker. The turn is
// kept within what a seated officer can see, and the desk ray follows the
// view's centre as before. It rests while the computer's own camera shows,
// and while the options menu holds the look (shell::LookLock).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class Slider;
}  // namespace eng

class DeskLook : public eng::Behaviour {
    ENG_COMPONENT(DeskLook)
public:
    float XSensitivity = 2;
    float YSensitivity = 2;
    // Degrees from straight ahead at the window: left is negative; up is
    // negative, down positive.
    float minimumYaw = -80, maximumYaw = 80;
    float minimumPitch = -35, maximumPitch = 70;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Slider> sensivitySlider;

    void Update() override;

    static void Reflect(eng::ComponentBuilder<DeskLook>& b);
};
