#pragma once
// The walking officer: walks and runs with the stick (pushed past 0.7 he
// runs, and his hand shows it), jumps, falls, bobs his head and steps with
// the sound of the ground under his feet. A panel or the car freezes him with
// `stuck` (he still falls to the ground); the bus freezes every officer's
// look with `mouseStuck`.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class Animator;
class AudioSource;
class Camera;
class AudioClip;
}  // namespace eng
class WalkingLook;

class WalkingMotor : public eng::Behaviour {
    ENG_COMPONENT(WalkingMotor)
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;
    static constexpr float kRunStick = 0.7f;  // "Vertical" above this runs

    bool walking = true;
    float walkSpeed = 2.5f;
    float runSpeed = 5.0f;
    float runstepLenghten = 0.7f;
    float jumpSpeed = 5.0f;
    float stickToGroundForce = 10.0f;
    float gravityMultiplier = 2.0f;
    eng::Ref<WalkingLook> look;
    bool useFovKick = true;
    float fovKickAmount = 3.0f;  // degrees wider while running
    float fovKickTime = 1.0f;    // seconds to widen, and to narrow back
    bool useHeadBob = true;
    float headBobX = 0.04f, headBobY = 0.06f;  // the bob's reach sideways and up
    float jumpBobAmount = 0.1f;                // how far the head dips on landing
    float jumpBobDuration = 0.3f;
    float stepInterval = 2.5f;
    std::vector<Clip> grassFootsteps, dirtFootsteps, woodFootsteps, asphaltFootsteps;
    Clip jumpSound, landSound;
    eng::Ref<eng::Transform> legPosition;
    eng::Ref<eng::Animator> handAnimator;  // bool "run"
    eng::RaycastHit legHit;
    eng::Ref<eng::Camera> camera;  // the walking camera; the main one when left empty

    bool stuck = false;
    static inline bool mouseStuck = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] bool grounded() const;
    [[nodiscard]] eng::Vec3 moveDirection() const { return moveDir_; }
    [[nodiscard]] float stepCycle() const { return stepCycle_; }

    // Plays one footstep for the ground in `legHit`: a random clip of its
    // surface other than the last one played.
    void PlayFootStepAudio();

    static void Reflect(eng::ComponentBuilder<WalkingMotor>& b);

private:
    void ProgressStepCycle(float speed, eng::Vec2 input);
    void UpdateCameraPosition(float speed, eng::Vec2 input);
    void UpdateFov(float dt);
    [[nodiscard]] std::vector<Clip>* SurfaceSounds();
    void PlayClip(const Clip& c);

    bool jump_ = false, jumping_ = false, previouslyGrounded_ = false;
    eng::Vec2 input_{};
    eng::Vec3 moveDir_{};
    eng::Ref<eng::CharacterController> controller_;
    eng::CollisionFlags collisionFlags_ = eng::CollisionFlags::None;
    eng::Vec3 originalCameraPosition_{};
    float stepCycle_ = 0, nextStep_ = 0;
    eng::Ref<eng::AudioSource> audioSource_;
    float baseFov_ = 60, fovTarget_ = 60;
    float landBobTime_ = -1;  // seconds into the landing dip, below 0 when none
};
