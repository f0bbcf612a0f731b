#pragma once
// The work shift at the booth, as far as the queue reaches it: whether the
// officer is at work, and whether he may leave.

#include "engine/core/Component.h"

class WorkDeskManager : public eng::Behaviour {
    ENG_COMPONENT(WorkDeskManager)
public:
    bool isWork = false;
    bool youCanExit = false;

    static void Reflect(eng::ComponentBuilder<WorkDeskManager>& b) {
        b.Field("isWork", &WorkDeskManager::isWork)
            .Field("youCanExit", &WorkDeskManager::youCanExit);
    }
};
