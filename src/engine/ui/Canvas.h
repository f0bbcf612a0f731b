#pragma once
// The root of a piece of interface. A screen-space overlay canvas covers the
// screen and is drawn over the 3D view; a world-space canvas is a flat panel
// placed in the world by its object's transform (the booth computer's
// screen), facing the viewer who looks along its +Z. Positions inside a
// canvas are canvas pixels from its lower-left corner.
//
// Canvases on top take taps first: every overlay canvas is above every
// world-space one; among overlays the higher sorting order wins, among
// world-space canvases the higher sorting order and then the nearer one.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

template <>
struct EnumNames<RenderMode> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"screenSpaceOverlay", "worldSpace"};
};

class Canvas : public Behaviour {
    ENG_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vec2 worldSize{1, 1};       // world space: the panel's size in units
    float pixelsPerUnit = 100;  // world space: canvas pixels per unit
    Ref<Camera> worldCamera;    // world space: the camera taps come through; empty: the main one

    static void Reflect(ComponentBuilder<Canvas>& b);

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // Screen pixels per canvas pixel for an overlay (the canvas scaler's
    // factor); 1 for world space.
    [[nodiscard]] float scaleFactor() const;
    // The canvas's size in canvas pixels.
    [[nodiscard]] Vec2 size() const;
    // The camera that turns screen points into rays for this canvas: null
    // for an overlay.
    [[nodiscard]] Camera* eventCamera() const;

    // Where a screen point falls on the canvas. For world space: along the
    // event camera's ray, seen from the front, with the distance from the
    // camera to the point in `distance`. False when the point can't reach the canvas.
    [[nodiscard]] bool ScreenToCanvasPoint(Vec2 screen, Vec2& out, float* distance = nullptr) const;
    // Where a canvas point shows on the screen; false when it is behind the camera.
    [[nodiscard]] bool CanvasToScreenPoint(Vec2 canvasPoint, Vec2& out) const;
    // A canvas point in the world (world space); for an overlay, screen pixels at z 0.
    [[nodiscard]] Vec3 CanvasToWorldPoint(Vec2 canvasPoint) const;
};

}  // namespace eng
