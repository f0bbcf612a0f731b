#pragma once
// The bus between home, the highway and the border. So far getting on at the
// stop (the officer stops walking and looking around, and the panel comes
// up) and where it stands: once the officer has sat down at the booth it
// waits at the border to take him home. The stations and the trip come with
// the town.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WalkingMotor;

class BusPanel : public eng::Behaviour {
    ENG_COMPONENT(BusPanel)
public:
    eng::Ref<WalkingMotor> playerController;
    eng::Ref<eng::GameObject> busPanel;
    bool busIsHome = true;
    eng::Ref<eng::GameObject> busHomeObj, busWorkObj;

    void OpenPanel();
    // The bus waits at the border: the officer is at work.
    void BusIsJob();

    static void Reflect(eng::ComponentBuilder<BusPanel>& b);
};
