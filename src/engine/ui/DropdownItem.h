#pragma once
// A row of an open drop-down list (or, with index -1, the blocker behind the
// list that closes it). Made by Dropdown::Show.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Dropdown;

class DropdownItem : public Behaviour, public IPointerClickHandler {
    ENG_COMPONENT(DropdownItem)
public:
    Ref<Dropdown> dropdown;
    int index = -1;

    static void Reflect(ComponentBuilder<DropdownItem>& b);

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
