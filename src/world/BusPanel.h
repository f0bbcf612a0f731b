#pragma once
// The bus stop's panel. So far getting on: the officer stops walking and
// looking around, and the panel comes up. The stations and the ride come
// with the bus.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WalkingMotor;

class BusPanel : public eng::Behaviour {
    ENG_COMPONENT(BusPanel)
public:
    eng::Ref<WalkingMotor> playerController;
    eng::Ref<eng::GameObject> busPanel;

    void OpenPanel();

    static void Reflect(eng::ComponentBuilder<BusPanel>& b);
};
