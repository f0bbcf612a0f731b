/*
 * Turns the two mouse axes into a yaw on the character and a pitch on the camera. Init seeds two
 * target rotations from the transforms, and each LookRotation call adds the frame's turn to them,
 * clamps the camera's target and writes both back, directly or eased by Slerp. The targets carry
 * over between calls only in smooth mode; otherwise they are read afresh from the transforms.
 */
#include "world/WalkingLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Slider.h"
#include "shell/LookLock.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(WalkingLook)

void WalkingLook::Reflect(eng::ComponentBuilder<WalkingLook>& b) {
    b.Field("XSensitivity", &WalkingLook::XSensitivity)
        .Field("YSensitivity", &WalkingLook::YSensitivity)
        .Field("clampVerticalRotation", &WalkingLook::clampVerticalRotation)
        .Field("MinimumX", &WalkingLook::MinimumX)
        .Field("MaximumX", &WalkingLook::MaximumX)
        .Field("smooth", &WalkingLook::smooth)
        .Field("smoothTime", &WalkingLook::smoothTime)
        .Field("sensivitySlider", &WalkingLook::sensivitySlider);
}

void WalkingLook::Init(const eng::Transform* character, const eng::Transform* camera) {
    if (character) characterTargetRot_ = character->localRotation();
    if (camera) cameraTargetRot_ = camera->localRotation();
}

float WalkingLook::Pitch(eng::Quat q) {
    // At a half turn w reaches 0 and x / w has no usable value, so the sign of x picks the end of
    // the range.
    if (std::abs(q.w) < 1e-6f) return q.x >= 0 ? 180.0f : -180.0f;
    // For a pure tilt x is sin(a/2) and w is cos(a/2): at 30 degrees 0.259 / 0.966 = 0.268, whose
    // atan is 15 degrees, doubled to 30.
    return 2.0f * std::atan(q.x / q.w) * eng::kRad2Deg;
}

eng::Quat WalkingLook::ClampPitch(eng::Quat q) const {
    // Only the tilt is clamped: the rotation is scaled so its w is 1, where
    // x is the tangent of half the tilt.
    if (std::abs(q.w) < 1e-6f) return q;
    q = {q.x / q.w, q.y / q.w, q.z / q.w, 1.0f};
    // With a limit of 90, a tilt of 100 is cut to 90 and x becomes tan 45 = 1. std::clamp needs
    // MinimumX to be no greater than MaximumX.
    float angle = std::clamp(2.0f * std::atan(q.x) * eng::kRad2Deg, MinimumX, MaximumX);
    q.x = std::tan(0.5f * angle * eng::kDeg2Rad);
    float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

void WalkingLook::LookRotation(eng::Transform* character, eng::Transform* camera) {
    if (!character || !camera) return;
    const float slider = sensivitySlider ? sensivitySlider->value() : 1.0f;
    const float dt = eng::Time::deltaTime();
    yRot_ = eng::Input::GetAxis("MX") * XSensitivity * dt * 2 * slider;
    xRot_ = eng::Input::GetAxis("MY") * YSensitivity * dt * 2 * slider;
    // Only the new turn is dropped; in smooth mode the easing towards the targets goes on.
    if (WalkingMotor::mouseStuck || shell::LookLock::mouseStuck) yRot_ = xRot_ = 0;

    if (!smooth) {
        // Whatever turned the officer since (a scene cut, the console) is
        // where the look goes on from.
        characterTargetRot_ = character->localRotation();
        cameraTargetRot_ = camera->localRotation();
    }
    characterTargetRot_ = characterTargetRot_ * eng::Quat::Euler(0, yRot_, 0);
    cameraTargetRot_ = cameraTargetRot_ * eng::Quat::Euler(-xRot_, 0, 0);
    if (clampVerticalRotation) cameraTargetRot_ = ClampPitch(cameraTargetRot_);

    if (smooth) {
        // Capped at 1 so a long frame lands on the target instead of passing it; smoothTime 5 at
        // 0.02 s gives 0.1.
        const float t = std::min(1.0f, smoothTime * dt);
        character->SetLocalRotation(
            eng::Quat::Slerp(character->localRotation(), characterTargetRot_, t));
        camera->SetLocalRotation(eng::Quat::Slerp(camera->localRotation(), cameraTargetRot_, t));
    } else {
        character->SetLocalRotation(characterTargetRot_);
        camera->SetLocalRotation(cameraTargetRot_);
    }
}
