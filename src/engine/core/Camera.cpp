/*
 * Turns a camera's pose and lens settings into matrices for drawing and into conversions between
 * pixels and world space. Both directions build on the same half extents, taken from fieldOfView
 * or orthographicSize and widened by aspect(). Screen size is read afresh on each call, so results
 * follow a resize, and the height must not be zero.
 */
#include "engine/core/Camera.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER(Camera)

void Camera::Reflect(ComponentBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("shadowDistance", &Camera::shadowDistance);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the view's height: 5 on a 2:1 screen shows 20 by 10 units.
        float h = orthographicSize, w = h * aspect();
        return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::worldToCameraMatrix() const {
    // The game looks down +Z; OpenGL's eye looks down -Z: flip Z after the inverse pose.
    Mat4 flip;
    flip.at(2, 2) = -1;
    // Unit scale keeps the object's own scale out of the view.
    Mat4 pose = Mat4::TRS(transform()->position(), transform()->rotation(), Vec3::One());
    return flip * pose.Inverse();
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Maps pixels to -1..1: on a screen 800 wide, x = 600 gives 0.5.
    float nx = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
    Quat r = transform()->rotation();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        Vec3 origin = transform()->position() + r * Vec3{nx * w, ny * h, nearClipPlane};
        return {origin, (r * Vec3::Forward()).Normalized()};
    }
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // At depth 1 the view's half height is t, about 0.577 for 60 degrees.
    Vec3 local{nx * t * aspect(), ny * t, 1.0f};
    Vec3 dir = (r * local).Normalized();
    return {transform()->position() + dir * nearClipPlane, dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 local = Quat::Inverse(transform()->rotation()) * (world - transform()->position());
    float nx, ny;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        nx = local.x / w;
        ny = local.y / h;
    } else {
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // Keeps the division finite for points level with the camera. Points behind it keep their
        // negative z, which mirrors x and y, so callers must check the returned z.
        float z = std::fabs(local.z) > kEpsilon ? local.z : kEpsilon;
        nx = local.x / (z * t * aspect());
        ny = local.y / (z * t);
    }
    return {(nx + 1) * 0.5f * static_cast<float>(Screen::width()),
            (ny + 1) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Ray r = ScreenPointToRay(
        {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height())});
    Vec3 fwd = transform()->forward();
    float along = Vec3::Dot(r.direction, fwd);
    // In perspective, v.z is depth along forward, so slanted rays go further: with along = 0.5,
    // depth 10 takes 20 units.
    float d = along > kEpsilon ? v.z / along : v.z;
    return transform()->position() + r.direction * d;
}

}  // namespace eng
