#pragma once
// Toggles that name the same group are exclusive: switching one on switches
// the others off. Unless allowSwitchOff is set, tapping the one that is on
// leaves it on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Toggle;

class ToggleGroup : public Behaviour {
    ENG_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    static void Reflect(ComponentBuilder<ToggleGroup>& b);

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

    // Kept up by the toggles themselves.
    void Register(Toggle* t);
    void Unregister(const Toggle* t);
    // `on` was just switched on: every other member goes off.
    void NotifyToggleOn(const Toggle* on, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
