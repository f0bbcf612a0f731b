/*
 * Registers the sphere collider and describes its shape with the radius as stored; no scale is
 * applied here.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

ENG_REGISTER(SphereCollider)

void SphereCollider::Reflect(ComponentBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    return d;
}

}  // namespace eng
