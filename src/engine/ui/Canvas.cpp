/*
 * Converts points between the screen, a canvas's own units and the world, and keeps the canvas
 * registered with the UISystem while it is enabled. A screen canvas only divides or multiplies by
 * scaleFactor. A world-space canvas is a flat panel centred on its transform, reached by a ray
 * from eventCamera, with canvas units counted from its corner. size and scaleFactor feed both
 * directions, so a change to one conversion needs its inverse changed too.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER(Canvas)

void Canvas::Reflect(ComponentBuilder<Canvas>& b) {
    b.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldSize", &Canvas::worldSize)
        .Field("pixelsPerUnit", &Canvas::pixelsPerUnit)
        .Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::OnEnable() {
    gameObject()->world()->GetSystem<UISystem>().Register(this);
}

void Canvas::OnDisable() {
    // The lookup can give null, and then there is nothing to unregister from.
    if (auto* ui = gameObject()->world()->FindSystem<UISystem>()) ui->Unregister(this);
}

bool Canvas::isRootCanvas() const {
    // Looks at all ancestors, not just the parent, and a disabled Canvas among them counts too.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (worldSpace()) return 1;
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float f = scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                         static_cast<float>(Screen::height()));
    // Callers divide by this, so a zero or negative factor falls back to 1.
    return f > kEpsilon ? f : 1;
}

Vec2 Canvas::size() const {
    if (worldSpace()) return worldSize * pixelsPerUnit;
    float f = scaleFactor();
    // A 1920 x 1080 screen at factor 1.5 gives a canvas of 1280 x 720 units.
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

Camera* Canvas::eventCamera() const {
    if (!worldSpace()) return nullptr;
    // A chosen camera that is gone or inactive gives way to the main one; callers still check for
    // null.
    if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

// On false, `out` and `distance` are left unwritten.
bool Canvas::ScreenToCanvasPoint(Vec2 screen, Vec2& out, float* distance) const {
    if (!worldSpace()) {
        float f = scaleFactor();
        out = screen / f;
        if (distance) *distance = 0;
        return true;
    }
    const Camera* cam = eventCamera();
    if (!cam || pixelsPerUnit <= kEpsilon) return false;
    Ray ray = cam->ScreenPointToRay(screen);
    const Transform* t = transform();
    // The panel's back is not a target, as a sheet of paper seen from behind.
    if (Vec3::Dot(ray.direction, t->forward()) <= 0) return false;
    Vec3 o = t->InverseTransformPoint(ray.origin);
    // Transforming two points and subtracting leaves out the panel's position but keeps its scale.
    // The direction must not be normalised here, or `along` would no longer be in world units.
    Vec3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
    // A ray parallel to the panel never meets its plane, and the division below would blow up.
    if (std::fabs(d.z) < kEpsilon) return false;
    float along = -o.z / d.z;  // world units along the ray, its direction being of unit length
    if (along < 0) return false;
    Vec3 hit = o + d * along;
    Vec2 s = size();
    // Moves the origin from the centre to the corner: 0.5 units right of centre, at 100 pixels per
    // unit on a 200 wide canvas, is x = 150.
    out = {hit.x * pixelsPerUnit + s.x * 0.5f, hit.y * pixelsPerUnit + s.y * 0.5f};
    if (distance) *distance = Vec3::Distance(cam->transform()->position(), ray.GetPoint(along));
    return true;
}

Vec3 Canvas::CanvasToWorldPoint(Vec2 p) const {
    if (!worldSpace()) {
        float f = scaleFactor();
        // For a screen canvas the result is in screen pixels, which CanvasToScreenPoint relies on.
        return {p.x * f, p.y * f, 0};
    }
    Vec2 s = size();
    return transform()->TransformPoint(
        {(p.x - s.x * 0.5f) / pixelsPerUnit, (p.y - s.y * 0.5f) / pixelsPerUnit, 0});
}

bool Canvas::CanvasToScreenPoint(Vec2 p, Vec2& out) const {
    Vec3 w = CanvasToWorldPoint(p);
    if (!worldSpace()) {
        out = {w.x, w.y};
        return true;
    }
    const Camera* cam = eventCamera();
    if (!cam) return false;
    Vec3 s = cam->WorldToScreenPoint(w);
    // Points level with or behind the camera have no place on the screen.
    if (s.z <= 0) return false;
    out = {s.x, s.y};
    return true;
}

}  // namespace eng
