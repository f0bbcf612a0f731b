#pragma once
// The side deal a citizen offers: "racistgeneral" or "medic".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Quest : public eng::Behaviour {
    ENG_COMPONENT(Quest)
public:
    std::string questName;

    static void Reflect(eng::ComponentBuilder<Quest>& b) {
        b.Field("questName", &Quest::questName);
    }
};
