/*
 * Adds a box's size to the reflected Collider fields and hands it on, unscaled, in a ShapeDesc.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

ENG_REGISTER(BoxCollider)

void BoxCollider::Reflect(ComponentBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = size;
    return d;
}

}  // namespace eng
