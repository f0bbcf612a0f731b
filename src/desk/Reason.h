#pragma once
// Why a citizen's correct ruling is what it is, shown with a penalty when the
// officer rules wrongly.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Reason : public eng::Behaviour {
    ENG_COMPONENT(Reason)
public:
    std::string reason;

    static void Reflect(eng::ComponentBuilder<Reason>& b) { b.Field("reason", &Reason::reason); }
};
