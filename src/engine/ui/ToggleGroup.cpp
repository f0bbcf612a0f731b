/*
 * Keeps the list of toggles in a group and makes them exclusive by calling Set(false) on the
 * others when one comes on. Toggles register when enabled or switched on, and leave when disabled.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

ENG_REGISTER(ToggleGroup)

void ToggleGroup::Reflect(ComponentBuilder<ToggleGroup>& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Register(Toggle* t) {
    // Clears out references to destroyed toggles; the test below then keeps a toggle from being
    // listed twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [t](const Ref<Toggle>& r) { return r.get() == t; }))
        toggles_.push_back(t);
}

void ToggleGroup::Unregister(const Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

// The first match in registration order wins. The group check passes over listed toggles whose
// group field now names another.
Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get(); t && t->group.get() == this && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // A copy, since listeners may change toggles_ during the loop.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& r : members)
        if (Toggle* t = r.get(); t && t->group.get() == this) t->Set(false, notify);
}

void ToggleGroup::NotifyToggleOn(const Toggle* on, bool notify) {
    // A copy: a change listener may switch toggles in and out of the group.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& r : members)
        if (Toggle* t = r.get(); t && t != on && t->group.get() == this) t->Set(false, notify);
}

}  // namespace eng
