#pragma once
// The desk's prompt line. It stays while the desk ray rests on something the
// hands can use and fades as soon as it leaves it, or when the computer view
// or the walking officer takes over.

#include "shell/PromptLine.h"

class PlayerDeskController;

class TooltipForDesk : public PromptLine {
    ENG_COMPONENT(TooltipForDesk)
public:
    eng::Ref<PlayerDeskController> playerDeskRaycast;
    eng::Ref<eng::GameObject> computerCamera;
    // The desk's prompt line: the first one to start.
    static inline eng::Ref<TooltipForDesk> Instance;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::ComponentBuilder<TooltipForDesk>& b);
};
