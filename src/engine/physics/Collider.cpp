/*
 * Registers a collider with its world's physics while it is enabled and answers geometric
 * questions about it. Bounds, closest point and the single-collider ray each rebuild the shape
 * from the live transform, so they are right even before the physics world has refreshed its
 * cached copy.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REGISTER(Collider)

void Collider::Reflect(ComponentBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
    gameObject()->world()->GetSystem<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the physics world's own choice of body stands; unregistered, the nearest
    // active body at or above this object is looked up.
    if (physics_) return body_;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

int Collider::layer() const {
    return gameObject()->layer;
}

WorldShape Collider::worldShape() const {
    const Transform* t = transform();
    return WorldShape::Make(Shape(), center, t->position(), t->rotation(), t->lossyScale(),
                            Upright());
}

Bounds Collider::bounds() const {
    return worldShape().bounds();
}

Vec3 Collider::ClosestPoint(Vec3 p) const {
    return worldShape().ClosestPoint(p);
}

bool Collider::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
    Vec3 d = direction.Normalized();
    // A unit direction has squared length 1, so falling under 0.5 means the input had no usable
    // length.
    if (d.SqrMagnitude() < 0.5f || !isActiveAndEnabled()) return false;
    float t;
    Vec3 n;
    if (!worldShape().Raycast(origin, d, maxDistance, t, n)) return false;
    hit.point = origin + d * t;
    hit.normal = n;
    hit.distance = t;
    hit.collider = this;
    return true;
}

}  // namespace eng
