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
    shell::LookedAt::Walking().Subscribe(this, [this](const shell::LookedAtChanged& e) {
        onUsable_ = e.now && e.usable;
        // The last thing's prompt goes with it; the new thing's row, if it
        // prompts, puts its own up in the same frame.
        if (e.before) CloseToolTip();
    });
}

void Tooltip::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Tooltip::ShowTooltip(std::string txt) {
    if (WalkingMotor* m = playerMOtor.get(); m && m->stuck) return;
    PromptLine::ShowTooltip(std::move(txt));
}

void Tooltip::Update() {
    const WalkingMotor* motor = playerMOtor.get();
    if ((motor && motor->stuck) || !onUsable_) CloseToolTip();
}
