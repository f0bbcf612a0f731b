#pragma once
// The base of every collider: a shape on an object that rays hit, triggers
// sense and bodies bump into. A collider follows its object's transform
// (moved, reparented, scaled); switched off it is not there, destroyed it is
// gone. Under an object with a Rigidbody (itself or a parent) it is part of
// that body; otherwise it is static scenery. Its layer is its object's.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
    ENG_COMPONENT(Collider)
public:
    bool isTrigger = false;  // senses overlaps, stops nothing
    Vec3 center{};           // in the object's space

    static void Reflect(ComponentBuilder<Collider>& b);
    Collider();
    ~Collider() override;

    // The rigid body this collider belongs to, or null for scenery.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // World-space box round the shape as it is now.
    [[nodiscard]] Bounds bounds() const;
    [[nodiscard]] Vec3 ClosestPoint(Vec3 p) const;
    // A ray against this collider alone.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const;
    // The shape where the transform puts it now.
    [[nodiscard]] WorldShape worldShape() const;
    [[nodiscard]] int layer() const;

    // The shape in the object's space; a wheel has none.
    [[nodiscard]] virtual ShapeDesc Shape() const = 0;
    // The character mover's capsule stands up whatever its object's rotation.
    [[nodiscard]] virtual bool Upright() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    enum class Role : uint8_t { None, Static, BodySolid, BodyTrigger, Character, Wheel };

    PhysicsWorld* physics_ = nullptr;  // set while registered
    int index_ = -1;                   // in the physics world's list
    Role role_ = Role::None;
    Rigidbody* body_ = nullptr;
    int proxy_ = -1;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    WorldShape world_;
    ShapeDesc desc_;
    Vec3 center_{};
    bool trigger_ = false;
    int layer_ = 0;
    uint64_t syncedVersion_ = 0;
    Vec3 relPos_{};  // pose relative to the body's object
    Quat relRot_{};
};

}  // namespace eng
