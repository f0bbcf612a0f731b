#pragma once
// The bus between home, the highway and the border. So far where it stands:
// once the officer has sat down at the booth it waits at the border to take
// him home. The panel, the stations and the trip come with the town.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BusPanel : public eng::Behaviour {
    ENG_COMPONENT(BusPanel)
public:
    bool busIsHome = true;
    eng::Ref<eng::GameObject> busHomeObj, busWorkObj;

    // The bus waits at the border: the officer is at work.
    void BusIsJob();

    static void Reflect(eng::ComponentBuilder<BusPanel>& b);
};
