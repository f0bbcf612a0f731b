#pragma once
// What a solid body is told when it starts or stops touching another: the
// other collider and its rigid body, where they touch, and how fast they met.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{};
    Vec3 normal{};         // out of the other collider, toward this one
    float separation = 0;  // negative while the two overlap
};

struct Collision {
    Ref<Collider> collider;    // the other one
    Ref<Rigidbody> rigidbody;  // the other one's, when it has one
    // The other's velocity minus this one's at the contact, as they met.
    Vec3 relativeVelocity{};
    Vec3 impulse{};  // total contact impulse of the step, on this body
    std::vector<ContactPoint> contacts;

    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
    [[nodiscard]] ContactPoint GetContact(int i) const {
        return contacts.at(static_cast<size_t>(i));
    }
};

}  // namespace eng
