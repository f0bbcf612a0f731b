#pragma once
// The officer's bed. So far lying down: the sleeping figure shows and the
// walking officer goes away. The fade and the day-end panel come with the
// night's accounting.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SleepManager : public eng::Behaviour {
    ENG_COMPONENT(SleepManager)
public:
    eng::Ref<eng::GameObject> sleepCivil;
    eng::Ref<eng::GameObject> PlayerMotor;
    bool sleep = false;

    void Sleep();

    static void Reflect(eng::ComponentBuilder<SleepManager>& b);
};
