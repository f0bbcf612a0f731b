/*
 * Turns a click reaching the button into onClick, and ignores it while the button isn't
 * interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

ENG_REGISTER(Button)

void Button::Reflect(ComponentBuilder<Button>& b) {
    b.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke(*this, "onClick");
}

}  // namespace eng
