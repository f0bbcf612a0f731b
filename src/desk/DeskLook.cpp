/*
 * Turns the desk view with the mouse, within yaw and pitch limits, while its camera is enabled and
 * the look is not locked. The present angles are read back from the transform each time, so no
 * angle is stored here.
 */
#include "desk/DeskLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Slider.h"
#include "shell/LookLock.h"

ENG_REGISTER(DeskLook)

void DeskLook::Reflect(eng::ComponentBuilder<DeskLook>& b) {
    b.Field("XSensitivity", &DeskLook::XSensitivity)
        .Field("YSensitivity", &DeskLook::YSensitivity)
        .Field("minimumYaw", &DeskLook::minimumYaw)
        .Field("maximumYaw", &DeskLook::maximumYaw)
        .Field("minimumPitch", &DeskLook::minimumPitch)
        .Field("maximumPitch", &DeskLook::maximumPitch)
        .Field("cam", &DeskLook::cam)
        .Field("sensivitySlider", &DeskLook::sensivitySlider);
}

void DeskLook::Update() {
    if (eng::Camera* c = cam.get(); c && !c->enabled()) return;
    if (shell::LookLock::mouseStuck) return;  // the options menu is open over the desk
    const float dt = eng::Time::deltaTime();
    // Without a slider the factor is 1.
    const float slider = sensivitySlider ? sensivitySlider->value() : 1.0f;
    const float yawTurn = eng::Input::GetAxis("MX") * XSensitivity * dt * 2 * slider;
    const float pitchTurn = -eng::Input::GetAxis("MY") * YSensitivity * dt * 2 * slider;
    if (yawTurn == 0 && pitchTurn == 0) return;
    // From wherever the view points now, so a turn made another way (the
    // console, a scripted look) is where this one goes on from.
    eng::Transform* t = transform();
    // The forward vector gives the angles: (1, 0, 0) is yaw 90, pitch 0. Looking up makes f.y
    // positive and the pitch negative. The clamp keeps asin in its domain when rounding passes 1.
    const eng::Vec3 f = t->localRotation() * eng::Vec3::Forward();
    float yaw = std::atan2(f.x, f.z) * eng::kRad2Deg;
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * eng::kRad2Deg;
    yaw = std::clamp(yaw + yawTurn, minimumYaw, maximumYaw);
    pitch = std::clamp(pitch + pitchTurn, minimumPitch, maximumPitch);
    // Roll is always set to 0.
    t->SetLocalRotation(eng::Quat::Euler(pitch, yaw, 0));
}
