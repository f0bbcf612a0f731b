#pragma once
// Entering the game scene with a game in progress: the queue takes the
// stored day, and the day is played from its start (the keys it changes go
// back to what they were when it began; a first visit to a day notes them).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ImmigrantManager;

class GameLoadManager : public eng::Behaviour {
    ENG_COMPONENT(GameLoadManager)
public:
    eng::Ref<ImmigrantManager> immigrantManager;

    void Awake() override;
    static void Reflect(eng::ComponentBuilder<GameLoadManager>& b) {
        b.Field("immigrantManager", &GameLoadManager::immigrantManager);
    }
};
