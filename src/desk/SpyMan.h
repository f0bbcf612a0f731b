#pragma once
// Marks a spy: letting him through counts toward the spies' ending.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpyMan : public eng::Behaviour {
    ENG_COMPONENT(SpyMan)
};
