#pragma once
// The booth window's curtain: its animation calls CurtainSFX as it moves.

#include "engine/core/Component.h"

class Curtain : public eng::Behaviour {
    ENG_COMPONENT(Curtain)
public:
    void CurtainSFX();

    static void Reflect(eng::ComponentBuilder<Curtain>& b) {
        b.Method("CurtainSFX", &Curtain::CurtainSFX);
    }
};
