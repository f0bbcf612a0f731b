/*
 * Remembers press and hover from pointer events and derives the control's state and tint from them
 * when asked. Nothing is pushed to the graphic, so a change to the flag or to a group above shows
 * at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

ENG_REGISTER(Selectable)

void Selectable::ColorBlock::Reflect(RecordBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::Reflect(ComponentBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order matters: disabled hides a press, and a press hides the highlight. The flags are
    // kept meanwhile, so a control allowed again while still held shows as pressed.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::stateColor() const {
    switch (currentState()) {
        case State::Disabled:
            return colors.disabledColor;
        case State::Pressed:
            return colors.pressedColor;
        case State::Highlighted:
            return colors.highlightedColor;
        case State::Normal:
            break;
    }
    return colors.normalColor;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    // The press is left alone, so a control stays pressed when the pointer slides off it, until
    // the release.
    hovered_ = false;
}

void Selectable::OnDisable() {
    // A disabled component is skipped when events are sent, so it would miss the release or exit
    // and come back still pressed or highlighted.
    pressed_ = false;
    hovered_ = false;
}

}  // namespace eng
