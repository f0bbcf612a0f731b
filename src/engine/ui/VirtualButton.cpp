/*
 * Turns pointer presses into a held input button. Pointer down starts the hold, and both pointer
 * up and disabling end it through Release.
 */
#include "engine/ui/VirtualButton.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TouchControls.h"

namespace eng {

ENG_REGISTER(VirtualButton)

void VirtualButton::Reflect(ComponentBuilder<VirtualButton>& b) {
    b.Base<Selectable>().Field("buttonName", &VirtualButton::buttonName);
}

void VirtualButton::Update() {
    touch_.Follow(*gameObject());
}

void VirtualButton::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // A further press while held is ignored, so each hold is paired with one release.
    if (held_ || !IsInteractable() || buttonName.empty()) return;
    gameObject()->world()->GetSystem<InputSystem>().HoldButton(buttonName);
    held_ = true;
    heldName_ = buttonName;
}

void VirtualButton::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    Release();
}

void VirtualButton::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void VirtualButton::Release() {
    // Pointer up may be followed by a disable, and this flag lets only the first call through.
    if (!held_) return;
    held_ = false;
    if (auto* in = gameObject()->world()->FindSystem<InputSystem>()) in->ReleaseButton(heldName_);
}

}  // namespace eng
