/*
 * Keeps a toggle's state, its graphic and its group in step. Taps and SetIsOn go through Set,
 * which stores the state, shows it, has the group switch the others off, and fires the event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

ENG_REGISTER(Toggle)

void Toggle::Reflect(ComponentBuilder<Toggle>& b) {
    b.Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group before joining another, so only one group lists it.
    if (ToggleGroup* old = group.get(); old && old != g) old->Unregister(this);
    group = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        // A toggle that is already on takes over the new group's choice.
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    if (on)
        if (ToggleGroup* g = group.get()) {
            // The group's calls back into Set pass false, which never reaches this branch, so the
            // switching can't go round in circles.
            g->Register(this);
            g->NotifyToggleOn(this, notify);
        }
    if (notify) onValueChanged.Invoke(*this, "onValueChanged", on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group.get();
    // Here the group must keep a choice, so tapping the current one does nothing.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) g->Register(this);
    ShowState();
}

// The tick may be wired after the toggle came on (code that builds a panel).
void Toggle::Start() {
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.get()) g->Unregister(this);
}

void Toggle::ShowState() const {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace eng
