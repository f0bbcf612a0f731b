#pragma once
// Marks a thing in the town the officer can use with his hand: the walking
// ray shows the hand marker while it rests on it.

#include "engine/core/Component.h"

class Handicon : public eng::Behaviour {
    ENG_COMPONENT(Handicon)
public:
    static void Reflect(eng::ComponentBuilder<Handicon>&) {}
};
