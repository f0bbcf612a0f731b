/*
 * Feeds two named input axes from a pointer pressed on the element. In stick mode, press and drag
 * go through Follow, which turns the pointer's position into a deflection, and SetStick writes it
 * to the axes and moves the handle. In pad mode only drags count, and their movement is added as a
 * delta. pressed_ ties the handlers together: drags without a press are ignored.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UILayout.h"

namespace eng {

ENG_REGISTER(VirtualJoystick)

void VirtualJoystick::Reflect(ComponentBuilder<VirtualJoystick>& b) {
    b.Field("horizontalAxis", &VirtualJoystick::horizontalAxis)
        .Field("verticalAxis", &VirtualJoystick::verticalAxis)
        .Field("mode", &VirtualJoystick::mode)
        .Field("handleRange", &VirtualJoystick::handleRange)
        .Field("deadZone", &VirtualJoystick::deadZone)
        .Field("padSensitivity", &VirtualJoystick::padSensitivity)
        .Field("handle", &VirtualJoystick::handle);
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    e.useDragThreshold = false;
    pressed_ = true;
    if (mode == JoystickMode::Stick) Follow(e);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    if (!pressed_) return;
    if (mode == JoystickMode::Stick) {
        Follow(e);
        return;
    }
    auto& in = gameObject()->world()->GetSystem<InputSystem>();
    // With the default sensitivity of 0.1, a 20 pixel movement adds 2 to the axis.
    value_ = e.delta * padSensitivity;
    in.AddAxisDelta(horizontalAxis, value_.x);
    in.AddAxisDelta(verticalAxis, value_.y);
}

void VirtualJoystick::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    if (mode == JoystickMode::Stick)
        SetStick({}, {});
    else
        value_ = {};
}

void VirtualJoystick::Update() {
    touch_.Follow(*gameObject());
}

void VirtualJoystick::OnDisable() {
    // An idle stick leaves the axes alone when disabled, so it does not wipe a value set by
    // something else.
    if (!pressed_) return;
    pressed_ = false;
    if (mode == JoystickMode::Stick) SetStick({}, {});
}

void VirtualJoystick::Follow(const PointerEventData& e) {
    UILayout::Frame f;
    Canvas* canvas = nullptr;
    if (!UILayout::Compute(transform(), f, &canvas)) return;
    Vec2 p;
    if (!canvas->ScreenToCanvasPoint(e.position, p)) return;
    Rect r = f.canvasRect();
    // The shorter side sets the reach. An area of 200 by 100 canvas pixels with handleRange 1 has
    // radius 50, so a pointer 100 to the right gives 2, which is cut to 1 below.
    float radius = 0.5f * std::min(r.width, r.height) * handleRange;
    // A collapsed area would mean dividing by zero, so the axes keep their last value.
    if (radius <= kEpsilon) return;
    Vec2 v = (p - r.center()) / radius;
    if (v.Magnitude() > 1) v = v.Normalized();
    // Values past the dead zone are not rescaled: with 0.2, a deflection of 0.19 reads as 0 and
    // 0.21 stays 0.21.
    if (v.Magnitude() < deadZone) v = {};
    // The handle is laid out in the stick's own space, before its scale.
    float layoutRadius = 0.5f * std::min(f.rect.width, f.rect.height) * handleRange;
    // A 100 unit square scaled by 2 has a canvas radius of 100 but a layout radius of 50. Using
    // the canvas radius would apply the scale twice to a handle placed under the stick.
    SetStick(v, v * layoutRadius);
}

void VirtualJoystick::SetStick(Vec2 v, Vec2 handleOffset) {
    value_ = v;
    // Putting the axes back to 0 needs no input service where there is none yet.
    World* w = gameObject()->world();
    InputSystem* in = w->FindSystem<InputSystem>();
    if (!in && !(v == Vec2{})) in = &w->GetSystem<InputSystem>();
    if (in) {
        in->SetAxis(horizontalAxis, v.x);
        in->SetAxis(verticalAxis, v.y);
    }
    if (RectTransform* h = handle.get()) h->anchoredPosition = handleOffset;
}

}  // namespace eng
