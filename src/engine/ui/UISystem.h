#pragma once
// The interface's service in a world: it knows the canvases that are on,
// finds what lies under a screen point (hit testing), and each frame, just
// after input is read, lets the scene's event system route the real pointer.
//
// Hit testing walks each canvas that has an enabled InputReceiver, top-most
// canvas first (see Canvas for their order); inside a canvas later siblings
// and children are drawn over earlier ones and so are hit first. A graphic is
// hit when it is enabled, is a raycast target, no transparency group above it
// lets taps through, and the point is on it.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/UILayout.h"

namespace eng {

class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class World;

class UISystem : public System {
public:
    // Just after InputSystem (-1000), so the pointer read this frame is routed
    // this frame.
    static constexpr int kOrder = -900;

    struct Hit {
        GameObject* gameObject = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Vec2 screenPosition;
        Vec2 canvasPosition;
        Vec3 worldPosition;  // on a world-space canvas; screen pixels for an overlay
        float distance = 0;  // from the camera, world space only
    };

    explicit UISystem(World& w) : world_(w) {}
    [[nodiscard]] int Order() const override { return kOrder; }
    void FrameBegin() override;

    // Everything under `screen` that takes taps, the top-most first.
    void RaycastAll(Vec2 screen, std::vector<Hit>& out) const;
    // The top-most hit; false when nothing takes taps there.
    [[nodiscard]] bool RaycastTop(Vec2 screen, Hit& out) const;

    void Register(Canvas* c);
    void Unregister(const Canvas* c);
    [[nodiscard]] size_t canvasCount() const { return canvases_.size(); }

    // The scene's event system: the one enabled last.
    void SetEventSystem(EventSystem* es);
    void ClearEventSystem(const EventSystem* es);
    [[nodiscard]] EventSystem* eventSystem() const;

    [[nodiscard]] World& world() const { return world_; }

private:
    struct Entry {
        Ref<Canvas> canvas;
        uint64_t seq;
    };
    struct Candidate {
        Canvas* canvas;
        uint64_t seq;
        Vec2 point;
        float distance;
    };
    // Hit tests `t` and everything under it. `frame` is t's parent's frame,
    // or t's own for the canvas itself (`isCanvas`).
    void Walk(const Transform& t, const UILayout::Frame& frame, bool isCanvas, bool blocks,
              Vec2 point, const Hit& base, std::vector<Hit>& out) const;

    World& world_;
    std::vector<Entry> canvases_;
    Ref<EventSystem> eventSystem_;
    uint64_t seq_ = 0;
    // Kept between taps so hit testing doesn't allocate once warmed up.
    mutable std::vector<Candidate> candidates_;
    mutable std::vector<Hit> scratch_;
    mutable std::vector<Hit> top_;
};

}  // namespace eng
