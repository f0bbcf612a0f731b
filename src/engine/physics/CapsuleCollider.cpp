/*
 * Adds a capsule's radius, height and direction to the reflected Collider fields and copies the
 * three as they stand into a ShapeDesc marked as a capsule.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

ENG_REGISTER(CapsuleCollider)

void CapsuleCollider::Reflect(ComponentBuilder<CapsuleCollider>& b) {
    b.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

}  // namespace eng
