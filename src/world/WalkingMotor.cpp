/*
 * Each fixed step turns the stick into a level velocity along the body's facing, adds the vertical
 * speed kept in fallSpeed_ between steps, and moves the controller that Start fetched.
 */
#include "world/WalkingMotor.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

ENG_REGISTER(WalkingMotor)

void WalkingMotor::Reflect(eng::ComponentBuilder<WalkingMotor>& b) {
    b.Field("walkSpeed", &WalkingMotor::walkSpeed)
        .Field("runSpeed", &WalkingMotor::runSpeed)
        .Field("stickToGroundForce", &WalkingMotor::stickToGroundForce)
        .Field("gravityMultiplier", &WalkingMotor::gravityMultiplier)
        .Field("stuck", &WalkingMotor::stuck);
}

void WalkingMotor::Start() {
    controller_ = GetComponent<eng::CharacterController>();
}

void WalkingMotor::FixedUpdate() {
    eng::CharacterController* body = controller_.get();
    if (!body) return;
    eng::Vec2 stick{eng::Input::GetAxis("Horizontal"), eng::Input::GetAxis("Vertical")};
    // A push longer than 1 is cut to length 1, so a full diagonal (1, 1) becomes about (0.707,
    // 0.707), which still passes kRunPush; a gentle push keeps its smaller length and walks
    // slower.
    if (float len = stick.Magnitude(); len > 1.0f) stick = stick / len;
    // Held, he stays where he is but still falls.
    const float speed = stuck ? 0.0f : (stick.y > kRunPush ? runSpeed : walkSpeed);
    eng::Vec3 forward = transform()->forward(), right = transform()->right();
    forward.y = right.y = 0;
    eng::Vec3 move = forward.Normalized() * stick.y + right.Normalized() * stick.x;
    if (move.Magnitude() > 1.0f) move = move.Normalized();
    move = move * speed;
    const float dt = eng::Time::deltaTime();
    if (body->isGrounded()) {
        // On the ground the gathered fall is dropped for a steady downward push, so a later fall
        // starts from this value.
        fallSpeed_ = -stickToGroundForce;
    } else {
        eng::PhysicsWorld* pw = eng::PhysicsWorld::Of(body);
        fallSpeed_ += (pw ? pw->gravity().y : -9.81f) * gravityMultiplier * dt;
    }
    move.y = fallSpeed_;
    body->Move(move * dt);
}
