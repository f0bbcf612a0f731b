#pragma once
// The officer's car door. So far what the walking ray reads of it: the
// getting-in animation, whose bool "enter" says the officer is in the car.
// Getting in and driving come with the car.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

class EnterCarScript : public eng::Behaviour {
    ENG_COMPONENT(EnterCarScript)
public:
    eng::Ref<eng::Animator> enterCarAnim;  // bool "enter"

    [[nodiscard]] bool Entered() const;

    static void Reflect(eng::ComponentBuilder<EnterCarScript>& b) {
        b.Field("enterCarAnim", &EnterCarScript::enterCarAnim);
    }
};
