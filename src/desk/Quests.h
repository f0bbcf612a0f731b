#pragma once
// The two side deals citizens offer at the booth. Once the officer has taken
// one, every citizen of its country he turns away pays him 5 grevne: the
// general's deal pays for Soshi, the medic's for Yeleshi. A deal taken stays
// taken across sessions through its stored key.

#include "engine/core/Component.h"

class Quests : public eng::Behaviour {
    ENG_COMPONENT(Quests)
public:
    bool racistGeneralQuest = false;
    bool medicQuest = false;

    void Start() override;

    static void Reflect(eng::ComponentBuilder<Quests>& b) {
        b.Field("racistGeneralQuest", &Quests::racistGeneralQuest)
            .Field("medicQuest", &Quests::medicQuest);
    }
};
