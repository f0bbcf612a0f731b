#pragma once
// A tick box or one choice of a group: each tap flips it (see ToggleGroup for
// groups) and a change fires onValueChanged with the new state. The
// `graphic` (the tick) is enabled exactly while the toggle is on.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    static void Reflect(ComponentBuilder<Toggle>& b);

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Fires onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState() const;

    bool isOn_ = false;
};

}  // namespace eng
