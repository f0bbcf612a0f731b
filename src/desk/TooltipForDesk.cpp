/*
 * Closes the desk prompt in any frame where the desk ray no longer rests on something usable. It
 * only takes the line down; the text comes through PromptLine. The desk controller supplies the
 * hit object, and the computer camera overrides it.
 */
#include "desk/TooltipForDesk.h"

#include <array>
#include <string_view>

#include "desk/Obj.h"
#include "desk/PlayerDeskController.h"
#include "desk/Stamp.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

ENG_REGISTER(TooltipForDesk)

namespace {
// What the desk shows a prompt for, beside the stamps and the documents: the
// locker's things ("ammobox", "locker", "bullet", "rifle") prompt from the
// desk too.
constexpr std::array<std::string_view, 10> kPromptTags = {
    "computer", "gunkey",  "next",   "5grevne", "10grevne",
    "20grevne", "ammobox", "locker", "bullet",  "rifle"};
}  // namespace

void TooltipForDesk::Reflect(eng::ComponentBuilder<TooltipForDesk>& b) {
    ReflectPrompt(b);
    b.Field("playerDeskRaycast", &TooltipForDesk::playerDeskRaycast)
        .Field("computerCamera", &TooltipForDesk::computerCamera);
}

void TooltipForDesk::Start() {
    // The first line to start stays the Instance; later ones leave it alone.
    if (!Instance) Instance = this;
}

void TooltipForDesk::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void TooltipForDesk::Update() {
    PlayerDeskController* desk = playerDeskRaycast.get();
    eng::GameObject* pc = computerCamera.get();
    eng::GameObject* looked = desk ? desk->hit.gameObject() : nullptr;
    // An unset computer camera counts as a closed view, but an unset desk controller closes the
    // prompt.
    bool keep = desk && desk->gameObject()->activeInHierarchy() &&
                !(pc && pc->activeInHierarchy()) && looked;
    if (keep) {
        // Stamps and documents are known by their component, so they need no entry in kPromptTags;
        // a tag can still keep the line for anything else.
        keep = looked->GetComponent<Stamp>() || looked->GetComponent<Obj>();
        for (std::string_view t : kPromptTags) keep = keep || looked->CompareTag(t);
    }
    if (!keep) CloseToolTip();
}
