#pragma once
// Looking around on foot: "MX" turns the officer, "MY" tilts his camera, both
// scaled by the look-sensitivity slider of the options. The motor calls it
// once a frame; the bus freezes it for every officer at once (mouseStuck),
// and so does the options menu while it is open (shell::LookLock).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Slider;
class Transform;
}  // namespace eng

class WalkingLook : public eng::Behaviour {
    ENG_COMPONENT(WalkingLook)
public:
    float XSensitivity = 2;
    float YSensitivity = 2;
    bool clampVerticalRotation = true;
    float MinimumX = -90;
    float MaximumX = 90;
    bool smooth = false;
    float smoothTime = 5;
    eng::Ref<eng::Slider> sensivitySlider;

    void Init(const eng::Transform* character, const eng::Transform* camera);
    void LookRotation(eng::Transform* character, eng::Transform* camera);

    // The camera's tilt about its side axis, in degrees (down is positive).
    [[nodiscard]] static float Pitch(eng::Quat q);

    static void Reflect(eng::ComponentBuilder<WalkingLook>& b);

private:
    [[nodiscard]] eng::Quat ClampPitch(eng::Quat q) const;

    eng::Quat characterTargetRot_{};
    eng::Quat cameraTargetRot_{};
    float yRot_ = 0, xRot_ = 0;  // the last turn amounts
};
