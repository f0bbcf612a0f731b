/*
 * Drives a character controller from the stick and the jump button, with the footsteps, head bob
 * and view widening that follow from it. Update looks at the ground, turns the look, latches the
 * jump and notices landings; FixedUpdate builds the velocity in moveDir_, moves the controller,
 * then advances the step cycle and places the camera. stepCycle_ both times the footsteps and sets
 * the phase of the bob, so the two stay together. Start has to run first, since it takes the
 * camera's rest position and field of view.
 */
#include "world/WalkingMotor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerWish.h"
#include "engine/physics/Physics.h"
#include "world/WalkingLook.h"

ENG_REGISTER(WalkingMotor)

void WalkingMotor::Reflect(eng::ComponentBuilder<WalkingMotor>& b) {
    b.Field("walking", &WalkingMotor::walking)
        .Field("walkSpeed", &WalkingMotor::walkSpeed)
        .Field("runSpeed", &WalkingMotor::runSpeed)
        .Field("runstepLenghten", &WalkingMotor::runstepLenghten)
        .Field("jumpSpeed", &WalkingMotor::jumpSpeed)
        .Field("stickToGroundForce", &WalkingMotor::stickToGroundForce)
        .Field("gravityMultiplier", &WalkingMotor::gravityMultiplier)
        .Field("look", &WalkingMotor::look)
        .Field("useFovKick", &WalkingMotor::useFovKick)
        .Field("fovKickAmount", &WalkingMotor::fovKickAmount)
        .Field("fovKickTime", &WalkingMotor::fovKickTime)
        .Field("useHeadBob", &WalkingMotor::useHeadBob)
        .Field("headBobX", &WalkingMotor::headBobX)
        .Field("headBobY", &WalkingMotor::headBobY)
        .Field("jumpBobAmount", &WalkingMotor::jumpBobAmount)
        .Field("jumpBobDuration", &WalkingMotor::jumpBobDuration)
        .Field("stepInterval", &WalkingMotor::stepInterval)
        .Field("grassFootsteps", &WalkingMotor::grassFootsteps)
        .Field("dirtFootsteps", &WalkingMotor::dirtFootsteps)
        .Field("woodFootsteps", &WalkingMotor::woodFootsteps)
        .Field("asphaltFootsteps", &WalkingMotor::asphaltFootsteps)
        .Field("jumpSound", &WalkingMotor::jumpSound)
        .Field("landSound", &WalkingMotor::landSound)
        .Field("legPosition", &WalkingMotor::legPosition)
        .Field("handAnimator", &WalkingMotor::handAnimator)
        .Field("legHit", &WalkingMotor::legHit)
        .Field("camera", &WalkingMotor::camera)
        .Field("stuck", &WalkingMotor::stuck)
        .Method("PlayFootStepAudio", &WalkingMotor::PlayFootStepAudio);
}

void WalkingMotor::Start() {
    // Walking, free of panels and the car, he looks around with the mouse.
    gameObject()->world()->GetSystem<eng::PointerWishes>().Add(
        this, eng::PointerState::Walking, [this] { return isActiveAndEnabled() && !stuck; });
    controller_ = GetComponent<eng::CharacterController>();
    // An assigned camera wins, then one among the children, then the main one.
    if (!camera) camera = GetComponentInChildren<eng::Camera>();
    if (!camera) camera = eng::Camera::main();
    if (eng::Camera* c = camera.get()) {
        // UpdateCameraPosition starts from this rest position each step, so bob offsets never add
        // up.
        originalCameraPosition_ = c->transform()->localPosition();
        baseFov_ = fovTarget_ = c->fieldOfView;
    }
    stepCycle_ = 0;
    nextStep_ = stepCycle_ / 2;
    jumping_ = false;
    audioSource_ = GetComponent<eng::AudioSource>();
    if (WalkingLook* l = look.get(); l && camera) l->Init(transform(), camera->transform());
}

void WalkingMotor::OnDestroy() {
    // The look freeze belongs to the scene that set it.
    mouseStuck = false;
}

bool WalkingMotor::grounded() const {
    const eng::CharacterController* cc = controller_.get();
    return cc && cc->isGrounded();
}

void WalkingMotor::Update() {
    // Cleared first so that a ray that misses leaves no surface from an earlier frame;
    // SurfaceSounds then finds none and the step is silent.
    legHit = {};
    if (eng::Transform* leg = legPosition.get())
        (void)eng::Physics::Raycast(leg->position(), eng::Vec3::Down(), legHit, 1.0f,
                                    eng::Physics::kAllLayers);

    if (WalkingLook* l = look.get(); l && camera) l->LookRotation(transform(), camera->transform());

    // The press shows for one frame, and a frame may pass without a FixedUpdate, so it is held
    // here until a grounded step uses it.
    if (!jump_) jump_ = eng::Input::GetButtonDown("Jump");

    const bool isGrounded = grounded();
    // previouslyGrounded_ starts false, so the first grounded frame counts as a landing too.
    if (!previouslyGrounded_ && isGrounded) {
        landBobTime_ = 0;
        PlayClip(landSound);
        // Puts the next footstep a little after the landing sound: walking at 2.5 adds about 5
        // units a second, so 0.5 is a tenth of a second.
        nextStep_ = stepCycle_ + 0.5f;
        moveDir_.y = 0;
        jumping_ = false;
    }
    // Walking off an edge, moveDir_.y still holds the downward stick force, -10 by default;
    // cleared, the fall starts from rest. A jump keeps its own speed.
    if (!isGrounded && !jumping_ && previouslyGrounded_) moveDir_.y = 0;
    previouslyGrounded_ = isGrounded;
    UpdateFov(eng::Time::deltaTime());
}

void WalkingMotor::FixedUpdate() {
    eng::CharacterController* cc = controller_.get();
    if (!cc) return;
    const float dt = eng::Time::fixedDeltaTime();

    const float horizontal = eng::Input::GetAxis("Horizontal");
    const float vertical = eng::Input::GetAxis("Vertical");
    const bool wasWalking = walking;
    walking = !(vertical > kRunStick);
    if (eng::Animator* hand = handAnimator.get()) hand->SetBool("run", !walking && !stuck);
    float speed = walking ? walkSpeed : runSpeed;
    input_ = {horizontal, vertical};
    if (input_.SqrMagnitude() > 1) input_ = input_.Normalized();
    // The target changes only when the gait switches while he is moving; UpdateFov then eases the
    // view towards it.
    if (walking != wasWalking && useFovKick && cc->velocity().SqrMagnitude() > 0)
        fovTarget_ = walking ? baseFov_ : baseFov_ + fovKickAmount;

    // Along the ground under him, so slopes take no speed off.
    eng::Vec3 desired = transform()->forward() * input_.y + transform()->right() * input_.x;
    desired.y = 0;
    eng::RaycastHit ground;
    const eng::Vec3 centre = cc->bounds().center;
    // From the centre to the middle of the capsule's lower sphere, plus the skin and a small
    // margin. Height 1.8, radius 0.3 and skin 0.08 give 0.9 - 0.3 + 0.08 + 0.05 = 0.73.
    const float down = cc->height / 2 - cc->radius + cc->skinWidth + 0.05f;
    if (eng::Physics::SphereCast(centre, cc->radius * 0.95f, eng::Vec3::Down(), ground, down,
                                 eng::Physics::kAllLayers, eng::QueryTriggerInteraction::Ignore))
        desired = eng::Vec3::ProjectOnPlane(desired, ground.normal);
    // Only the direction is kept, so a half-pushed stick still moves him at the full speed of his
    // gait.
    desired = desired.Normalized();
    const float moveSpeed = stuck ? 0.0f : speed;
    // y is left alone because it carries the jump or fall from one step to the next.
    moveDir_.x = desired.x * moveSpeed;
    moveDir_.z = desired.z * moveSpeed;

    if (cc->isGrounded()) {
        // Set anew each grounded step, so the pull holds him to the ground without growing.
        moveDir_.y = -stickToGroundForce;
        if (jump_) {
            moveDir_.y = jumpSpeed;
            PlayClip(jumpSound);
            jump_ = false;
            jumping_ = true;
        }
    } else {
        moveDir_ += eng::Physics::gravity() * gravityMultiplier * dt;
    }
    collisionFlags_ = cc->Move(moveDir_ * dt);

    // Both calls read the controller's velocity, so they follow the Move.
    ProgressStepCycle(moveSpeed, input_);
    UpdateCameraPosition(moveSpeed, input_);
}

void WalkingMotor::ProgressStepCycle(float speed, eng::Vec2 input) {
    const eng::CharacterController* cc = controller_.get();
    eng::Vec3 v = cc->velocity();
    v.y = 0;
    // The cycle grows by real plus nominal speed. Walking at 2.5 adds 5 a second, a step each 0.5
    // s at the default interval; running at 5 adds 5 + 5 * 0.7 = 8.5, a step about each 0.29 s.
    if (v.SqrMagnitude() > 0 && (input.x != 0 || input.y != 0))
        stepCycle_ += (v.Magnitude() + speed * (walking ? 1.0f : runstepLenghten)) *
                      eng::Time::fixedDeltaTime();
    if (stepCycle_ <= nextStep_) return;
    nextStep_ = stepCycle_ + stepInterval;
    PlayFootStepAudio();
}

// Null stands for no ground hit or a tag without sounds, and the caller then plays nothing.
std::vector<WalkingMotor::Clip>* WalkingMotor::SurfaceSounds() {
    const eng::GameObject* g = legHit.gameObject();
    if (!g) return nullptr;
    if (g->CompareTag("grass")) return &grassFootsteps;
    if (g->CompareTag("asphalt")) return &asphaltFootsteps;
    if (g->CompareTag("wood")) return &woodFootsteps;
    if (g->CompareTag("dirt")) return &dirtFootsteps;
    return nullptr;
}

void WalkingMotor::PlayFootStepAudio() {
    if (!grounded()) return;
    std::vector<Clip>* clips = SurfaceSounds();
    if (!clips || clips->empty()) return;
    if (clips->size() == 1) {
        // Nothing to alternate with: the one step it has.
        PlayClip((*clips)[0]);
        return;
    }
    // Any but the last one played, which then waits at the front.
    const int n = eng::Random::Range(1, static_cast<int>(clips->size()));
    PlayClip((*clips)[n]);
    std::swap((*clips)[n], (*clips)[0]);
}

void WalkingMotor::PlayClip(const Clip& c) {
    if (!c) return;
    if (eng::AudioSource* s = audioSource_.get()) s->PlayOneShot(c);
}

void WalkingMotor::UpdateCameraPosition(float speed, eng::Vec2 input) {
    eng::Camera* cam = camera.get();
    if (!cam) return;
    const eng::CharacterController* cc = controller_.get();
    eng::Vec3 pos = originalCameraPosition_;
    // The landing dip: down and back up again.
    if (landBobTime_ >= 0) {
        landBobTime_ += eng::Time::fixedDeltaTime();
        if (landBobTime_ >= jumpBobDuration) {
            landBobTime_ = -1;
        } else {
            // Half a sine wave: with the defaults the dip is deepest, 0.1, at 0.15 s and gone at
            // 0.3 s. The check above keeps a zero duration from reaching this division.
            pos.y -= jumpBobAmount * std::sin(eng::kPi * landBobTime_ / jumpBobDuration);
        }
    }
    eng::Vec3 v = cc->velocity();
    v.y = 0;
    if (useHeadBob && v.SqrMagnitude() > 0 && cc->isGrounded() && (input.x != 0 || input.y != 0) &&
        speed > 0) {
        // One sway left and right per two steps, one rise per step.
        const float phase = eng::kPi * stepCycle_ / std::max(stepInterval, 0.01f);
        pos.x += headBobX * std::sin(phase);
        // Taking off half the height centres the rise on the rest position: 0.06 swings from -0.03
        // to 0.03.
        pos.y += headBobY * std::abs(std::sin(phase)) - headBobY * 0.5f;
    }
    cam->transform()->SetLocalPosition(pos);
}

void WalkingMotor::UpdateFov(float dt) {
    eng::Camera* cam = camera.get();
    if (!cam || fovKickTime <= 0) return;
    // A steady rate: 3 degrees over 1 s is 0.06 in a 0.02 s frame. The min and max below stop it
    // exactly at the target.
    const float rate = fovKickAmount / fovKickTime * dt;
    float& f = cam->fieldOfView;
    if (f < fovTarget_)
        f = std::min(fovTarget_, f + rate);
    else if (f > fovTarget_)
        f = std::max(fovTarget_, f - rate);
}
