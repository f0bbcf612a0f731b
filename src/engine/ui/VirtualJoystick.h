#pragma once
// An on-screen stick or look area feeding two named axes.
//
// As a stick, a press and drag on it set the axes from where the pointer is
// against its centre, -1..1 on each, with full deflection `handleRange` of
// its half-size from the centre (and never past a circle of that radius);
// letting go, or switching the stick off, puts both back to 0. The handle,
// if any, is moved to show the deflection.
//
// As a touch pad (the look area), each movement of a pressed pointer adds
// its pixels times padSensitivity to the axes for one frame, as a mouse's
// movement does.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/TouchControls.h"

namespace eng {

class RectTransform;

enum class JoystickMode { Stick, TouchPad };

template <>
struct EnumNames<JoystickMode> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"stick", "touchPad"};
};

class VirtualJoystick : public Behaviour,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
    ENG_COMPONENT(VirtualJoystick)
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    JoystickMode mode = JoystickMode::Stick;
    float handleRange = 1;
    float deadZone = 0;  // a deflection shorter than this reads as none
    float padSensitivity = 0.1f;
    Ref<RectTransform> handle;

    static void Reflect(ComponentBuilder<VirtualJoystick>& b);

    // The last value given to the axes.
    [[nodiscard]] Vec2 value() const { return value_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    void Follow(const PointerEventData& e);
    void SetStick(Vec2 v, Vec2 handleOffset);

    Vec2 value_;
    TouchControls::Follower touch_;  // hidden with the touch controls
    bool pressed_ = false;
};

}  // namespace eng
