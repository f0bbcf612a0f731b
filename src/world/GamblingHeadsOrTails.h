#pragma once
// The heads-or-tails table. So far sitting down at it: the walking officer
// steps aside, the table's camera and the betting panel come up. The bets
// and the throw come with the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Outline;
}
class Crosshair;

class GamblingHeadsOrTails : public eng::Behaviour {
    ENG_COMPONENT(GamblingHeadsOrTails)
public:
    eng::Ref<eng::GameObject> playerMotor;
    eng::Ref<eng::GameObject> gamblingPanel;
    eng::Ref<Crosshair> gamblingDeskCrosshair;
    eng::Ref<eng::Outline> gamblingDeskOutline;
    eng::Ref<eng::GameObject> crosshair;
    eng::Ref<eng::GameObject> tableCamera;

    void PlayHeadsOrTails();

    static void Reflect(eng::ComponentBuilder<GamblingHeadsOrTails>& b);
};
