#pragma once
// The walking officer's prompt line ("Press E to start working." and the
// town's prompts). Nothing is offered while the officer is held by a panel or
// the car; it fades once his ray leaves a thing he can use.

#include "shell/PromptLine.h"

class PlayerRaycast;
class WalkingMotor;

class Tooltip : public PromptLine {
    ENG_COMPONENT(Tooltip)
public:
    eng::Ref<PlayerRaycast> playerRaycast;
    eng::Ref<WalkingMotor> playerMOtor;
    // The walking prompt line: the first one to start.
    static inline eng::Ref<Tooltip> Instance;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // As the desk's, but not while the officer is held.
    void ShowTooltip(std::string txt);

    static void Reflect(eng::ComponentBuilder<Tooltip>& b);
};
