#pragma once
// The scene's pointer router: one per scene, on any object. It turns pointer
// presses, moves and releases at screen positions into events for the
// components under them (see PointerHandlers.h): down goes to the nearest
// taker above the top-most element hit, up to whatever took the down, a
// click when the release lands on the same element as the press, drags to
// the nearest drag taker once the pointer has moved far enough, and enter and
// exit as the pointer comes over elements and leaves them.
//
// Each frame it reads the real pointer (InputSystem's pointer and the
// "mouse 0" key) as pointer 0. The console and tests tap through
// PointerDown/PointerUp/Click, as a separate pointer that, like a finger,
// leaves the screen when it is let go. Everything these calls cause happens
// at once; named buttons held by touch buttons show from the next frame.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

namespace eng {

class InputSystem;

class EventSystem : public Behaviour {
    ENG_COMPONENT(EventSystem)
public:
    static constexpr int kMousePointer = 0;
    static constexpr int kScriptPointer = -1;

    float dragThreshold = 10;  // screen pixels a press moves before it becomes a drag
    bool readPointer = true;   // route the real pointer each frame

    static void Reflect(ComponentBuilder<EventSystem>& b);

    // The current world's event system, or null when its scene has none.
    [[nodiscard]] static EventSystem* current();

    void PointerMove(Vec2 screen, int pointerId = kScriptPointer);
    void PointerDown(Vec2 screen, int pointerId = kScriptPointer);
    void PointerUp(Vec2 screen, int pointerId = kScriptPointer);
    // A tap (down and up) on the centre of `element`, routed like any other:
    // if something else is on top there, that gets it. True when the tap
    // landed on the element or something inside it; otherwise false, with
    // the reason in `why`.
    bool Click(GameObject* element, std::string* why = nullptr);
    // Where on the screen an element's centre is drawn; false (and why) when
    // it is off, on no canvas, or out of its camera's view.
    static bool CentreOnScreen(GameObject& element, Vec2& screen, std::string* why = nullptr);
    bool Click(std::string_view path, std::string* why = nullptr);

    [[nodiscard]] std::vector<UISystem::Hit> RaycastAll(Vec2 screen) const;
    // The top-most element that takes taps at `screen`, or null.
    [[nodiscard]] GameObject* ElementAt(Vec2 screen) const;
    // Whether a pointer is over an element that takes taps (the look area
    // ignores drags that began on a button).
    [[nodiscard]] bool IsPointerOverUI(int pointerId = kMousePointer) const;
    // The pointer's state, or null when it isn't on the screen.
    [[nodiscard]] const PointerEventData* pointer(int pointerId) const;

    // Called by UISystem each frame.
    void ProcessPointer(const InputSystem& input);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool seen = false;                     // has a position
        std::vector<Ref<GameObject>> hovered;  // the element under it and its parents
        Ref<GameObject> clickTarget;           // the click taker when the press began
    };

    [[nodiscard]] UISystem& ui() const;
    [[nodiscard]] GameObject* Top(Vec2 screen) const;
    void Hover(Pointer& p, GameObject* top);
    void Drag(Pointer& p);
    void Forget(int pointerId);

    std::map<int, Pointer> pointers_;
    bool mouseSeen_ = false;
    Vec2 lastMouse_;
};

}  // namespace eng
