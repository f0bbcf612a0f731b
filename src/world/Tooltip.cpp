/*
 * Ties the prompt line to what the walking ray looks at and keeps it down while the officer is
 * stuck. ShowTooltip turns new prompts away, and Update closes one that is already up.
 */
#include "world/Tooltip.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/LookedAt.h"
#include "world/PlayerRaycast.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(Tooltip)

void Tooltip::Reflect(eng::ComponentBuilder<Tooltip>& b) {
    ReflectPrompt(b);
    b.Field("playerRaycast", &Tooltip::playerRaycast)
        .Field("playerMOtor", &Tooltip::playerMOtor)
        .Method("ShowTooltip", &Tooltip::ShowTooltip);
}

void Tooltip::Start() {
    if (!Instance) Instance = this;
    Follow(shell::LookedAt::Walking());
}

void Tooltip::OnDestroy() {
    // Only the registered one clears Instance, so another's end leaves it in place.
    if (Instance.get() == this) Instance = nullptr;
}

void Tooltip::ShowTooltip(std::string txt) {
    if (WalkingMotor* m = playerMOtor.get(); m && m->stuck) return;
    PromptLine::ShowTooltip(std::move(txt));
}

void Tooltip::Update() {
    const WalkingMotor* motor = playerMOtor.get();
    if ((motor && motor->stuck) || !onUsable()) CloseToolTip();
}
