#pragma once
// A button: a tap on it (press and release on the same element) while it is
// interactable fires onClick.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT(Button)
public:
    UIEvent<> onClick;

    static void Reflect(ComponentBuilder<Button>& b);

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
