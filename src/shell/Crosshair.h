#pragma once
// The highlight of a thing the officer can use: on while a ray rests on it,
// off as soon as the ray leaves. Desk things answer to the desk ray, town
// things to the walking ray (their games switch theirs off). Things are
// matched by name, so equally named desk things light up together.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Outline;
}

class Crosshair : public eng::Behaviour {
    ENG_COMPONENT(Crosshair)
public:
    eng::Ref<eng::Outline> outline;
    bool deskItem = false;

    void Start() override;

    static void Reflect(eng::ComponentBuilder<Crosshair>& b);
};
