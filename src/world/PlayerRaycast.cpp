#include "world/PlayerRaycast.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(PlayerRaycast)

void PlayerRaycast::Reflect(eng::ComponentBuilder<PlayerRaycast>& b) {
    b.Field("myCam", &PlayerRaycast::myCam)
        .Field("hit", &PlayerRaycast::hit)
        .Field("layer_mask", &PlayerRaycast::layer_mask)
        .Field("playerMotor", &PlayerRaycast::playerMotor);
}

void PlayerRaycast::Update() {
    eng::Camera* c = myCam.get();
    if (!c) return;
    hit = {};
    (void)eng::Physics::Raycast(c->transform()->position(), c->transform()->forward(), hit,
                                kRayLength, layer_mask);
}
