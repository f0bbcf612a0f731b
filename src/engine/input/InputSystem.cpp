/*
 * Turns input changes reported at any moment into state that holds still for a whole frame. Button
 * and axis reports only join a queue; FrameBegin drains it into the button and axis maps, stamping
 * presses and releases with the world's frame count. The reading methods compare those stamps with
 * the current count, so the count must not move between FrameBegin and the game's reads. The
 * static Input calls forward to the current world's system.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"

namespace eng {

std::string InputSystem::KeyName(std::string_view key) {
    std::string k = "key:";
    // The cast to unsigned char is needed: tolower is undefined for negative char values.
    for (char c : key) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

void InputSystem::PressButton(const std::string& name) {
    pending_.push_back({Op::Down, name, 0, true});
}
void InputSystem::HoldButton(const std::string& name) {
    pending_.push_back({Op::Down, name, 0, false});
}
void InputSystem::ReleaseButton(const std::string& name) {
    pending_.push_back({Op::Up, name, 0, false});
}
void InputSystem::SetAxis(const std::string& name, float v) {
    pending_.push_back({Op::Axis, name, std::clamp(v, -1.0f, 1.0f), false});
}
void InputSystem::AddAxisDelta(const std::string& name, float d) {
    pending_.push_back({Op::AxisDelta, name, d, false});
}

// A press of a button already held leaves downFrame alone, so repeated reports don't read as new
// presses; a release of one not held leaves upFrame alone.
void InputSystem::Apply(const Event& e, int64_t frame, std::vector<Event>& next) {
    switch (e.op) {
        case Op::Down: {
            Button& b = buttons_[e.name];
            if (!b.held) {
                b.held = true;
                b.downFrame = frame;
            }
            if (e.tap) next.push_back({Op::Up, e.name, 0, false});
            break;
        }
        case Op::Up: {
            Button& b = buttons_[e.name];
            if (b.held) {
                b.held = false;
                b.upFrame = frame;
            }
            break;
        }
        case Op::Axis:
            axes_[e.name] = e.value;
            break;
        case Op::AxisDelta:
            // Deltas within one frame add up, 3 and -1 giving 2, where a set axis keeps its last
            // value until it is set again.
            frameAxes_[e.name] += e.value;
            break;
    }
}

void InputSystem::FrameBegin() {
    const int64_t frame = world_.time().frameCount;
    frameAxes_.clear();
    pointer_ = pendingPointer_;
    std::vector<Event> events;
    events.swap(pending_);
    std::vector<Event> next;
    for (const Event& e : events) {
        // A release queued in the same frame as its press waits a frame, so
        // every press is seen as down at least once.
        if (e.op == Op::Up) {
            auto it = buttons_.find(e.name);
            if (it != buttons_.end() && it->second.downFrame == frame) {
                next.push_back(e);
                continue;
            }
        }
        Apply(e, frame, next);
    }
    // Carried releases go ahead of whatever is reported later. With taps before frames 10 and 11,
    // frame 11 applies the first tap's release and then the new press, and reads both up and down;
    // the other way round, the press would be lost on a button still held.
    pending_.insert(pending_.begin(), next.begin(), next.end());
}

bool InputSystem::Held(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it != buttons_.end() && it->second.held;
}

bool InputSystem::Down(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it != buttons_.end() && it->second.downFrame == world_.time().frameCount;
}

bool InputSystem::Up(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it != buttons_.end() && it->second.upFrame == world_.time().frameCount;
}

// The lasting and the one-frame parts are summed without a clamp: 1 set plus a delta of 0.5 reads
// 1.5. An unknown name reads 0.
float InputSystem::Axis(std::string_view name) const {
    float v = 0;
    if (auto it = axes_.find(std::string(name)); it != axes_.end()) v += it->second;
    if (auto it = frameAxes_.find(std::string(name)); it != frameAxes_.end()) v += it->second;
    return v;
}

bool InputSystem::AnyHeld() const {
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [](const auto& b) { return b.second.held; });
}

// GetSystem makes the input system on first use, so null means only that no world is current.
static InputSystem* Sys() {
    World* w = World::Current();
    return w ? &w->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetButton(std::string_view n) {
    return Sys() && Sys()->Held(n);
}
bool Input::GetButtonDown(std::string_view n) {
    return Sys() && Sys()->Down(n);
}
bool Input::GetButtonUp(std::string_view n) {
    return Sys() && Sys()->Up(n);
}
float Input::GetAxis(std::string_view n) {
    return Sys() ? Sys()->Axis(n) : 0.0f;
}
bool Input::GetKey(std::string_view k) {
    return GetButton(InputSystem::KeyName(k));
}
bool Input::GetKeyDown(std::string_view k) {
    return GetButtonDown(InputSystem::KeyName(k));
}
bool Input::GetKeyUp(std::string_view k) {
    return GetButtonUp(InputSystem::KeyName(k));
}
// Mouse buttons are stored as keys: button 0 reads the entry "key:mouse 0", which HoldKey("mouse
// 0") fills.
bool Input::GetMouseButton(int b) {
    return GetKey("mouse " + std::to_string(b));
}
bool Input::GetMouseButtonDown(int b) {
    return GetKeyDown("mouse " + std::to_string(b));
}
bool Input::GetMouseButtonUp(int b) {
    return GetKeyUp("mouse " + std::to_string(b));
}
Vec2 Input::mousePosition() {
    return Sys() ? Sys()->pointer() : Vec2{};
}
// Counts virtual and mouse buttons too, not just keys.
bool Input::anyKey() {
    return Sys() && Sys()->AnyHeld();
}

}  // namespace eng
