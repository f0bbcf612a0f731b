#pragma once
// A camera: what the renderer draws from, and what screen-space and
// world-space pointer positions are turned into rays with. The enabled camera
// with the highest depth is the main one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    [[nodiscard]] Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Behaviour {
    ENG_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500;
    float depth = 0;
    Color backgroundColor{0.42f, 0.55f, 0.68f, 1};
    bool orthographic = false;
    float orthographicSize = 5;
    // How far around this camera the sun's shadows reach, in units; 0 for
    // the renderer's own reach. A camera that sees only a room near it (the
    // officer at his desk) gets finer shadows from a shorter reach.
    float shadowDistance = 0;

    static void Reflect(ComponentBuilder<Camera>& b);

    // The enabled camera with the highest depth, or null.
    static Camera* main();

    [[nodiscard]] float aspect() const;
    [[nodiscard]] Mat4 projectionMatrix() const;
    // World to the camera's view space, in OpenGL's convention (looking down -Z).
    [[nodiscard]] Mat4 worldToCameraMatrix() const;
    // Pixels from the bottom-left corner of the screen.
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;
    // x, y in pixels from the bottom-left, z the distance in front of the camera.
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(Vec3 viewport) const;
};

}  // namespace eng
