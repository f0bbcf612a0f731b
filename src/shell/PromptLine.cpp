/*
 * Shows a prompt and takes it away in two steps: CloseToolTip turns the animator's flag off at
 * once, and TextClose empties the text kFade later, so the words stay during the fade.
 */
#include "shell/PromptLine.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/LookedAt.h"

void PromptLine::ShowTooltip(std::string txt) {
    if (eng::Text* t = tooltipText.get()) t->text = std::move(txt);
    if (eng::Animator* a = anim.get()) a->SetBool("on", true);
    // An emptying still pending from the last close would wipe the new text.
    CancelInvoke(&PromptLine::TextClose);
}

void PromptLine::CloseToolTip() {
    eng::Animator* a = anim.get();
    if (a && a->GetBool("on")) a->SetBool("on", false);
    // Asked every frame while nothing is looked at: one pending emptying is enough.
    if (!IsInvoking(&PromptLine::TextClose)) Invoke(&PromptLine::TextClose, kFade);
}

void PromptLine::TextClose() {
    if (eng::Text* t = tooltipText.get()) t->text.clear();
}

void PromptLine::Follow(shell::LookedAt& ray) {
    ray.Subscribe(this, [this](const shell::LookedAtChanged& e) {
        onUsable_ = e.now && e.usable;
        // Going from nothing to an object has no before, so no close starts.
        if (e.before) CloseToolTip();
    });
}
