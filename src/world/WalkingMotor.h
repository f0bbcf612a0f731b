#pragma once
// The walking officer's motor. So far only its freeze flag: while a panel or
// the car has the officer, he neither walks nor acts, and the walking prompt
// stays away. Walking itself comes with the town.

#include "engine/core/Component.h"

class WalkingMotor : public eng::Behaviour {
    ENG_COMPONENT(WalkingMotor)
public:
    bool stuck = false;

    static void Reflect(eng::ComponentBuilder<WalkingMotor>& b) {
        b.Field("stuck", &WalkingMotor::stuck);
    }
};
