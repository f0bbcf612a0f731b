#pragma once
// Marks a desk object that can be dragged back to the citizen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Move : public eng::Behaviour {
    ENG_COMPONENT(Move)
};
