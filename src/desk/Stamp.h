#pragma once
// One of the two stamps standing on the desk: which one it is. The desk hands
// take it by this name.

#include <string>

#include "engine/core/Component.h"

class Stamp : public eng::Behaviour {
    ENG_COMPONENT(Stamp)
public:
    std::string stampName;  // "approvedstamp" or "deniedstamp"

    static void Reflect(eng::ComponentBuilder<Stamp>& b) {
        b.Field("stampName", &Stamp::stampName);
    }
};
