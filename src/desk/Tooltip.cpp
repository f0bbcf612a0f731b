/*
 * Keeps the walking prompt up only while the officer is free and his ray rests on something with a
 * prompt tag. ShowTooltip takes requests from outside, such as the work desk's, and Update checks
 * in each frame whether the line must close.
 */
#include "desk/Tooltip.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "world/PlayerRaycast.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(Tooltip)

namespace {
// The walking ray's objects that carry a prompt, the newspaper and the
// letter among them.
constexpr std::array<std::string_view, 18> kPromptTags = {
    "door",   "bed",   "medicine",    "gasolina", "doorgas",   "metaldoor",
    "drawer", "heads", "horseracing", "bus",      "wife",      "mother",
    "uncle",  "son",   "table",       "cardoor",  "newspaper", "letter"};
}  // namespace

void Tooltip::Reflect(eng::ComponentBuilder<Tooltip>& b) {
    ReflectPrompt(b);
    b.Field("playerRaycast", &Tooltip::playerRaycast)
        .Field("playerMOtor", &Tooltip::playerMOtor)
        .Method("ShowTooltip", &Tooltip::ShowTooltip);
}

void Tooltip::Start() {
    // A second prompt line that starts later leaves the first in place.
    if (!Instance) Instance = this;
}

void Tooltip::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Tooltip::ShowTooltip(std::string txt) {
    if (WalkingMotor* m = playerMOtor.get(); m && m->stuck) return;
    // The base class is named because this method hides its namesake there; a bare call would call
    // itself.
    PromptLine::ShowTooltip(std::move(txt));
}

void Tooltip::Update() {
    WalkingMotor* motor = playerMOtor.get();
    PlayerRaycast* ray = playerRaycast.get();
    eng::GameObject* looked = ray ? ray->hit.gameObject() : nullptr;
    // A missing motor counts as free, but a missing ray closes the prompt.
    bool keep = !(motor && motor->stuck) && ray && ray->gameObject()->activeInHierarchy() && looked;
    if (keep) {
        // Starts again from false, so that one matching tag is needed to keep the line.
        keep = false;
        for (std::string_view t : kPromptTags) keep = keep || looked->CompareTag(t);
    }
    if (!keep) CloseToolTip();
}
