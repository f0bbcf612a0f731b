#pragma once
// The highlight of a thing the officer can use: on while a ray rests on it,
// off as soon as the ray leaves. Desk things answer to the desk ray (which
// switches them on), town things to the walking ray. Things are matched by
// name, so equally named ones light up together.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Outline;
}
class PlayerDeskController;
class PlayerRaycast;
class WorkDeskManager;

class Crosshair : public eng::Behaviour {
    ENG_COMPONENT(Crosshair)
public:
    eng::Ref<eng::Outline> outline;
    bool deskItem = false;
    eng::Ref<PlayerDeskController> playerDeskController;
    eng::Ref<PlayerRaycast> playerRay;
    eng::Ref<WorkDeskManager> workDeskManager;

    void Start() override;
    void Update() override;

    static void Reflect(eng::ComponentBuilder<Crosshair>& b);
};
