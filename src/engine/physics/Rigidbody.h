#pragma once
// A rigid body: its object (and the colliders on it and below it) moves under
// gravity, forces and contacts, one step per fixed step, and the step writes
// the pose back to the transform. A kinematic body moves only where its
// transform (or MovePosition/MoveRotation) puts it, and pushes dynamic bodies
// on its way; gravity and forces leave it alone.
//
// The fields are read at every fixed step; the velocity and force calls take
// effect at once, so "set isKinematic false, then AddForce" in one frame works.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class PhysicsWorld;
class Collider;
class WheelCollider;

enum class ForceMode {
    Force,           // newtons, over the step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over the step, whatever the mass
};

// Axes a body may not move along or turn about.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
template <>
struct EnumFlags<RigidbodyConstraints> {
    static constexpr bool kIsFlags = true;
    static constexpr RigidbodyConstraints kAll = RigidbodyConstraints::FreezeAll;
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints c, RigidbodyConstraints f) {
    return (static_cast<int>(c) & static_cast<int>(f)) == static_cast<int>(f);
}

class Rigidbody : public Component {
    ENG_COMPONENT(Rigidbody)
public:
    float mass = 1;  // kilograms
    float drag = 0;  // slows the body by about drag x speed per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7;  // radians per second
    // Where the mass sits, from the colliders' volumes unless switched off;
    // then `centerOfMass` (object space, unscaled metres) is used.
    bool automaticCenterOfMass = true;
    Vec3 centerOfMass{};

    static void Reflect(ComponentBuilder<Rigidbody>& b);
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    [[nodiscard]] Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 w);
    // The body's pose as the physics has it (the transform's, once synced).
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    [[nodiscard]] Vec3 worldCenterOfMass() const;
    [[nodiscard]] Vec3 GetPointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A blast at `position`: the push falls off linearly to nothing at
    // `radius` (0: no fall-off) and points away from a centre lowered by
    // `upwardsModifier`, which lifts what it throws. Nothing beyond the radius.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Moves the body at the next step: a kinematic body travels there and
    // pushes what is in the way; a dynamic one is placed there.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool Ready() const;

    PhysicsWorld* physics_ = nullptr;  // set while registered
    int index_ = -1;
    int id_ = -1;  // unique per registration; proxies and wheel rays use it
    int depth_ = 0;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> solids_;    // compound children, in order
    std::vector<Collider*> triggers_;  // trigger colliders riding along
    std::vector<WheelCollider*> wheels_;
    Vec3 com_{};  // centre of mass in the object's frame
    Vec3 inertiaPerKg_{0.1f, 0.1f, 0.1f};
    // What the body was last set up with.
    float appliedMass_ = -1;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    float appliedDrag_ = -1, appliedAngularDrag_ = -1;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    uint64_t syncedVersion_ = 0;
    bool teleport_ = false;  // the next pose change is a jump, not a motion
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vec3 movePosition_{};
    Quat moveRotation_{};
    Vec3 preStepVelocity_{}, preStepAngular_{};
    // Velocities given before the body exists (a clone being set up).
    Vec3 pendingVelocity_{}, pendingAngular_{};
};

}  // namespace eng
