#pragma once
// A citizen who leaves a gift on the desk when he is let through.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AccessPrizesFarmer : public eng::Behaviour {
    ENG_COMPONENT(AccessPrizesFarmer)
public:
    eng::Ref<eng::GameObject> prizes;

    static void Reflect(eng::ComponentBuilder<AccessPrizesFarmer>& b) {
        b.Field("prizes", &AccessPrizesFarmer::prizes);
    }
};
