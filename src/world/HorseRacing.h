#pragma once
// The horse-race betting counter. So far stepping up to it: the walking
// officer steps aside, the counter's camera and the betting panel come up.
// The bets and the race come with the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Outline;
}
class Crosshair;

class HorseRacing : public eng::Behaviour {
    ENG_COMPONENT(HorseRacing)
public:
    eng::Ref<eng::GameObject> gamblingCamera;
    eng::Ref<Crosshair> horseDeskCrosshair;
    eng::Ref<eng::Outline> horseDeskOutline;
    eng::Ref<eng::GameObject> crosshair;
    eng::Ref<eng::GameObject> gamlingPanel;
    eng::Ref<eng::GameObject> playerMotor;

    void OpenHorseRacingPanel();

    static void Reflect(eng::ComponentBuilder<HorseRacing>& b);
};
