/*
 * Ties the prompt line to the desk's looked-at source and closes it on each frame with nothing
 * usable or with the computer camera active.
 */
#include "desk/TooltipForDesk.h"

#include "desk/PlayerDeskController.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/LookedAt.h"

ENG_REGISTER(TooltipForDesk)

void TooltipForDesk::Reflect(eng::ComponentBuilder<TooltipForDesk>& b) {
    ReflectPrompt(b);
    b.Field("playerDeskRaycast", &TooltipForDesk::playerDeskRaycast)
        .Field("computerCamera", &TooltipForDesk::computerCamera);
}

void TooltipForDesk::Start() {
    if (!Instance) Instance = this;
    Follow(shell::LookedAt::Desk());
}

void TooltipForDesk::OnDestroy() {
    // Only the registered line clears Instance, so destroying a second one leaves the first in
    // place.
    if (Instance.get() == this) Instance = nullptr;
}

void TooltipForDesk::Update() {
    const eng::GameObject* pc = computerCamera.get();
    // The locker's things prompt from the desk too, through their own rows.
    if (!onUsable() || (pc && pc->activeInHierarchy())) CloseToolTip();
}
