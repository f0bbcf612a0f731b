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
    shell::LookedAt::Desk().Subscribe(this, [this](const shell::LookedAtChanged& e) {
        onUsable_ = e.now && e.usable;
        // The last thing's prompt goes with it; the new thing's row, if it
        // prompts, puts its own up in the same frame.
        if (e.before) CloseToolTip();
    });
}

void TooltipForDesk::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void TooltipForDesk::Update() {
    const eng::GameObject* pc = computerCamera.get();
    // The locker's things prompt from the desk too, through their own rows.
    if (!onUsable_ || (pc && pc->activeInHierarchy())) CloseToolTip();
}
