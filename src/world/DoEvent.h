#pragma once
// Things the walking officer does once the scene has settled: a second after
// it starts, every action in the list runs once.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

class DoEvent : public eng::Behaviour {
    ENG_COMPONENT(DoEvent)
public:
    static constexpr float kDelay = 1.0f;

    std::vector<std::function<void()>> _Action;

    void Start() override;

    static void Reflect(eng::ComponentBuilder<DoEvent>&) {}

private:
    eng::Routine Run();
};
