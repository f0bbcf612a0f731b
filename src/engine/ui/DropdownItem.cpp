/*
 * Turns a click into a call on the list it belongs to: a negative index hides the list, while zero
 * and up choose that row.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace eng {

ENG_REGISTER(DropdownItem)

void DropdownItem::Reflect(ComponentBuilder<DropdownItem>& b) {
    b.Field("dropdown", &DropdownItem::dropdown).Field("index", &DropdownItem::index);
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    Dropdown* d = dropdown.get();
    if (!d) return;
    if (index < 0)
        d->Hide();
    else
        d->Choose(index);
}

}  // namespace eng
