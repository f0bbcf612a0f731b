/*
 * Follows a hit's collider handle to the objects around it and lists the hit's fields for
 * reflection. Each lookup resolves the handle anew and checks it before use, so keep none of these
 * pointers in place of the handle.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace eng {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

void RaycastHit::Reflect(RecordBuilder<RaycastHit>& b) {
    b.Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Field("collider", &RaycastHit::collider);
}

}  // namespace eng
