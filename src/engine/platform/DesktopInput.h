#pragma once
// The keyboard and mouse of the desktop game, turned into what the game
// reads: every key reaches the game as a key ("e", "tab", "f10", "mouse 0"),
// and the key table (InputBindings) makes keys hold named buttons, push axes
// and turn mouse movement into look axes. The pointer follows the mouse in
// drawable pixels from the bottom-left corner (as cameras and the interface
// take it), and the left button is "mouse 0", so the on-screen buttons work
// with the mouse as they will with a finger.
//
// SDL events are fed in as they arrive; BeginFrame hands the frame's mouse
// movement over just before the world steps.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerWish.h"
#include "engine/platform/InputBindings.h"

union SDL_Event;

namespace eng {

class InputSystem;

// Where the player is, for what the pointer does. Walking, the pointer is
// captured: hidden, and the mouse turns the view with no button held. At the
// desk, in the computer, in a panel or with the console open it is free for
// taps and dragging, and the right button held turns the view. Escape frees
// a captured pointer; a left click while walking takes it again.

class DesktopInput {
public:
    // Sees every left press and release first; true keeps it from the game
    // (the services' overlay takes its own clicks).
    using PointerFilter = std::function<bool(Vec2 screen, bool pressed)>;

    DesktopInput(InputSystem& input, InputBindings bindings);

    // Window size in SDL's points and the drawable's in pixels (HiDPI).
    void SetWindowSize(int windowW, int windowH, int drawableW, int drawableH);
    void SetPointerFilter(PointerFilter f) { filter_ = std::move(f); }
    // Told when mouse look starts and stops, so the window can hold the pointer.
    std::function<void(bool looking)> onLook;

    void Handle(const SDL_Event& e);
    // A key (or "mouse 0", "mouse 1") goes down or up, as from the keyboard.
    void SetKey(const std::string& name, bool down);
    // A key tapped: down for one frame and up the next, its buttons with it.
    void Tap(const std::string& name);
    // The mouse moved by dx, dy (right, down) to `at`: a look while looking,
    // else the pointer's new place.
    void Move(float dx, float dy, Vec2 at);
    // Once a frame, before the world steps `dt`: the mouse's movement to its axes.
    void BeginFrame(float dt);
    // Lets go of everything held (the window lost the keyboard).
    void ReleaseAll();

    [[nodiscard]] Vec2 pointer() const { return pointer_; }
    [[nodiscard]] bool looking() const { return looking_; }
    void SetPointerState(PointerState s);
    [[nodiscard]] PointerState pointerState() const { return state_; }
    // The pointer held by the window, the mouse turning the view unasked.
    [[nodiscard]] bool captured() const { return state_ == PointerState::Walking && !freed_; }
    [[nodiscard]] bool KeyHeld(const std::string& name) const { return held_.count(name) > 0; }
    // Whether the key table names this button, or this axis (keys' or mouse's).
    [[nodiscard]] bool NamesButton(std::string_view name) const;
    [[nodiscard]] bool NamesAxis(std::string_view name) const;

private:
    void UpdateAxis(size_t axis);
    void UpdateLook();
    [[nodiscard]] bool AnyHeld(const std::vector<std::string>& keys) const;
    [[nodiscard]] Vec2 ToScreen(int x, int y) const;

    InputSystem& input_;
    InputBindings b_;
    std::unordered_map<std::string, std::vector<size_t>> keyButtons_, keyAxes_;
    std::vector<int> buttonHolds_;  // keys held per button
    std::vector<float> axisValues_;
    std::unordered_set<std::string> held_;
    PointerFilter filter_;
    bool filtered_ = false;  // the left press in progress belongs to the filter
    bool looking_ = false;
    PointerState state_ = PointerState::Desk;
    bool freed_ = false;  // Escape let go of the captured pointer
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    Vec2 pointer_;
    float dx_ = 0, dy_ = 0, wheel_ = 0;
};

}  // namespace eng
