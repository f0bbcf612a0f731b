#pragma once
// A citizen who lays a bribe on the desk at the end of his talk.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FatMan : public eng::Behaviour {
    ENG_COMPONENT(FatMan)
public:
    eng::Ref<eng::GameObject> money;  // the coins the officer can take

    static void Reflect(eng::ComponentBuilder<FatMan>& b) { b.Field("money", &FatMan::money); }
};
