#pragma once
// An on-screen touch button that holds a named button ("hand", "stamp",
// "drag"...) for as long as a pointer is pressed on it, so game code reads it
// exactly like a key: down on the frame after the press, held, up on the
// frame after the release. A button switched off while held lets go.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/TouchControls.h"

namespace eng {

class VirtualButton : public Selectable {
    ENG_COMPONENT(VirtualButton)
public:
    std::string buttonName;

    static void Reflect(ComponentBuilder<VirtualButton>& b);

    [[nodiscard]] bool held() const { return held_; }

    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Release();

    TouchControls::Follower touch_;  // hidden with the touch controls

    bool held_ = false;
    std::string heldName_;  // what was held, should the name change meanwhile
};

}  // namespace eng
