#pragma once
// The walking officer's motor. Its freeze flag: while a panel or the car has
// the officer, he neither walks nor acts, and the walking prompt stays away.
// So far he walks on the ground with the stick ("Horizontal", "Vertical"),
// along where his body faces, running with the stick pushed far forward;
// jumping, the bob and the footsteps come with the town.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CharacterController;
}

class WalkingMotor : public eng::Behaviour {
    ENG_COMPONENT(WalkingMotor)
public:
    // Above this push of the stick forward the officer runs.
    static constexpr float kRunPush = 0.7f;

    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    float stickToGroundForce = 5.0f;
    float gravityMultiplier = 2.0f;
    bool stuck = false;

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(eng::ComponentBuilder<WalkingMotor>& b);

private:
    eng::Ref<eng::CharacterController> controller_;
    float fallSpeed_ = 0;
};
