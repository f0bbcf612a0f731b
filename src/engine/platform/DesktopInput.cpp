/*
 * Turns SDL events into key, button, axis and pointer calls on the InputSystem. Handle sorts the
 * events; key and mouse button changes end in SetKey, the one place that alters held_, and button
 * counts, key axes and the look state are worked out from there. Mouse and wheel movement only
 * adds up until BeginFrame spends it, so that has to run once a frame, after the frame's events.
 * Whether the mouse turns the view follows from the pointer state, freed_ and the held keys, so
 * code that changes one of these calls UpdateLook afterwards.
 */
#include "engine/platform/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/platform/KeyNames.h"

namespace eng {

// Turns the table round, from bindings that list keys to keys that list bindings, so a key event
// touches only its own. The stored values are indices into b_, whose lists must keep their order
// from here on.
DesktopInput::DesktopInput(InputSystem& input, InputBindings bindings)
    : input_(input), b_(std::move(bindings)) {
    for (size_t i = 0; i < b_.buttons.size(); ++i)
        for (const std::string& k : b_.buttons[i].keys) keyButtons_[k].push_back(i);
    for (size_t i = 0; i < b_.axes.size(); ++i) {
        const auto& a = b_.axes[i];
        for (const auto* list : {&a.negative, &a.positive, &a.boost})
            for (const std::string& k : *list) {
                auto& v = keyAxes_[k];
                // A key may stand in several lists of one axis; storing the axis once avoids
                // working it out twice per key change.
                if (std::find(v.begin(), v.end(), i) == v.end()) v.push_back(i);
            }
    }
    buttonHolds_.assign(b_.buttons.size(), 0);
    axisValues_.assign(b_.axes.size(), 0.0f);
}

bool DesktopInput::NamesButton(std::string_view name) const {
    return std::any_of(b_.buttons.begin(), b_.buttons.end(),
                       [&](const InputBindings::Button& b) { return b.name == name; });
}

bool DesktopInput::NamesAxis(std::string_view name) const {
    return std::any_of(b_.axes.begin(), b_.axes.end(),
                       [&](const InputBindings::Axis& a) { return a.name == name; }) ||
           std::any_of(b_.mouse.begin(), b_.mouse.end(),
                       [&](const InputBindings::MouseAxis& m) { return m.name == name; });
}

// Sizes are kept at 1 or more because ToScreen divides by the window's.
void DesktopInput::SetWindowSize(int ww, int wh, int dw, int dh) {
    windowW_ = std::max(ww, 1);
    windowH_ = std::max(wh, 1);
    drawableW_ = std::max(dw, 1);
    drawableH_ = std::max(dh, 1);
}

Vec2 DesktopInput::ToScreen(int x, int y) const {
    // SDL counts points from the top-left; the game counts pixels from the
    // bottom-left, at the centre of the pixel under the mouse.
    const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    // With an 800x600 window on a 1600x1200 drawable, the point (10, 0) becomes (21, 1199).
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(drawableH_) - (static_cast<float>(y) + 0.5f) * sy};
}

bool DesktopInput::AnyHeld(const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](const std::string& k) { return held_.count(k) > 0; });
}

void DesktopInput::SetKey(const std::string& name, bool down) {
    if (name.empty()) return;
    if (down) {
        // A key already down stops here, and one already up stops below, so the hold counts go up
        // and down in pairs.
        if (!held_.insert(name).second) return;
        input_.HoldKey(name);
    } else {
        if (!held_.erase(name)) return;
        input_.ReleaseKey(name);
    }
    if (auto it = keyButtons_.find(name); it != keyButtons_.end()) {
        for (size_t i : it->second) {
            int& n = buttonHolds_[i];
            // A button held by two keys stays held until both are let go.
            if (down && ++n == 1) input_.HoldButton(b_.buttons[i].name);
            if (!down && n > 0 && --n == 0) input_.ReleaseButton(b_.buttons[i].name);
        }
    }
    // Axes and look read held_, so they come after the change to it above.
    if (auto it = keyAxes_.find(name); it != keyAxes_.end())
        for (size_t i : it->second) UpdateAxis(i);
    UpdateLook();
}

// Leaves held_ alone, so a tap moves no axis and starts no look. Buttons already held by a key are
// skipped.
void DesktopInput::Tap(const std::string& name) {
    if (name.empty()) return;
    input_.PressKey(name);
    if (auto it = keyButtons_.find(name); it != keyButtons_.end())
        for (size_t i : it->second)
            if (buttonHolds_[i] == 0) input_.PressButton(b_.buttons[i].name);
}

void DesktopInput::Move(float dx, float dy, Vec2 at) {
    dx_ += dx;
    dy_ += dy;
    // While looking the pointer stays where the look began.
    if (looking_) return;
    pointer_ = at;
    input_.SetPointer(pointer_);
}

// Opposite keys cancel out, and a boost key replaces the axis's value with full deflection: with a
// value of 0.5, the positive key gives 0.5, with boost 1, and with the negative key as well 0.
void DesktopInput::UpdateAxis(size_t i) {
    const InputBindings::Axis& a = b_.axes[i];
    const float dir = (AnyHeld(a.positive) ? 1.0f : 0.0f) - (AnyHeld(a.negative) ? 1.0f : 0.0f);
    const float v = dir * (AnyHeld(a.boost) ? 1.0f : a.value);
    if (v == axisValues_[i]) return;
    axisValues_[i] = v;
    input_.SetAxis(a.name, v);
}

void DesktopInput::SetPointerState(PointerState s) {
    if (s == state_) return;
    state_ = s;
    // A new state forgets an earlier Escape. Setting the same state again returns above, so it
    // can't recapture a pointer the player freed.
    freed_ = false;
    UpdateLook();
}

void DesktopInput::UpdateLook() {
    bool look = captured();
    for (const auto& m : b_.mouse)
        if (!m.whileHeld.empty() && AnyHeld(m.whileHeld)) look = true;
    if (look == looking_) return;
    looking_ = look;
    if (onLook) onLook(look);
}

void DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats key-down events while a key stays held; only the first counts.
            if (e.key.repeat) return;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && captured()) {
                freed_ = true;
                UpdateLook();
            }
            SetKey(KeyNames::OfKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; those are dropped here.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Move(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel),
                 ToScreen(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down && e.button.button == SDL_BUTTON_LEFT && state_ == PointerState::Walking &&
                freed_) {
                // Back into the game: the click takes the pointer again.
                freed_ = false;
                UpdateLook();
                // The game never sees this press. Its release later finds nothing held in SetKey
                // and does nothing.
                return;
            }
            // The pointer is placed before the filter and the game hear of the press, so both act
            // on the spot clicked.
            if (!looking_) {
                pointer_ = ToScreen(e.button.x, e.button.y);
                input_.SetPointer(pointer_);
            }
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down && filter_ && filter_(pointer_, true)) {
                    filtered_ = true;
                    return;
                }
                // A press the filter took also gives it the release, wherever the pointer is by
                // then.
                if (!down && filtered_) {
                    filtered_ = false;
                    if (filter_) filter_(pointer_, false);
                    return;
                }
            }
            SetKey(KeyNames::OfMouseButton(e.button.button), down);
            return;
        }
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(e.wheel.y) *
                      (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            return;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the keyboard send no event here and would
            // otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default:
            return;
    }
}

// A rate axis gets the same value for the same mouse speed at any frame rate: at a dt of 1/30
// perRate is 0.5, so 10 units of movement count as 5.
void DesktopInput::BeginFrame(float dt) {
    // Movement per sixtieth of a second, for axes read as rates.
    const float perRate = (1.0f / 60.0f) / std::max(dt, 1e-3f);
    for (const auto& m : b_.mouse) {
        if (!m.whileHeld.empty() && !AnyHeld(m.whileHeld) && !captured()) continue;
        float d = m.motion == InputBindings::Motion::X   ? dx_
                  : m.motion == InputBindings::Motion::Y ? -dy_  // up is positive
                                                         : wheel_;
        if (d == 0) continue;
        d *= m.scale;
        if (m.rate) d *= perRate;
        input_.AddAxisDelta(m.name, d);
    }
    // Cleared even when no axis took it, so movement made before a look doesn't jump the view when
    // it starts.
    dx_ = dy_ = wheel_ = 0;
}

void DesktopInput::ReleaseAll() {
    // Works on a copy, since SetKey erases from held_ during the loop.
    const std::vector<std::string> keys(held_.begin(), held_.end());
    for (const std::string& k : keys) SetKey(k, false);
    filtered_ = false;
}

}  // namespace eng
