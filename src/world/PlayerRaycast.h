#pragma once
// The walking officer's ray: what is within arm's reach in front of his
// camera. So far the ray and its hit, which the walking prompt and the
// highlight read; the prompts and actions on what it finds come with the town.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class Camera;
}
class WalkingMotor;

class PlayerRaycast : public eng::Behaviour {
    ENG_COMPONENT(PlayerRaycast)
public:
    static constexpr float kRayLength = 2.5f;

    eng::Ref<eng::Camera> myCam;
    eng::RaycastHit hit;
    int layer_mask = ~0;
    eng::Ref<WalkingMotor> playerMotor;

    void Update() override;

    static void Reflect(eng::ComponentBuilder<PlayerRaycast>& b);
};
