#pragma once
// The common base of controls: whether the player can use it, and the tint
// its graphic takes in each state. A control is interactable only when its
// own flag and every transparency group above it allow it; one that is not
// still takes the taps that land on it (they go no further) but does nothing.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENG_COMPONENT(Selectable)
public:
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        static void Reflect(RecordBuilder<ColorBlock>& b);
    };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by the state; empty: the graphic on this object
    ColorBlock colors;

    static void Reflect(ComponentBuilder<Selectable>& b);

    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] State currentState() const;
    // The tint for the current state, which the renderer multiplies into the
    // target graphic's colour.
    [[nodiscard]] Color stateColor() const;
    [[nodiscard]] Graphic* graphic() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace eng
