#pragma once
// What a ray or a sphere cast hit: the point, the surface normal there, the
// distance along the ray, and the collider. The collider is a handle, so a
// hit kept from an earlier frame reads empty once that collider is gone.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    Ref<Collider> collider;

    // The hit collider's transform, object and rigid body; null when nothing
    // was hit or the collider has gone.
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Rigidbody* rigidbody() const;

    static void Reflect(RecordBuilder<RaycastHit>& b);
};

}  // namespace eng
