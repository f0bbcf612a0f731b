#pragma once
// Marks a citizen who offers a side deal: handing him anything sends him away.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Spy : public eng::Behaviour {
    ENG_COMPONENT(Spy)
};
