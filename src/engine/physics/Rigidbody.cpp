/*
 * Passes velocities, forces and sleep calls on to a Bullet body and reads motion and pose back
 * from it. Until the body is registered and has its Bullet body, velocities are kept in pending
 * fields, forces are dropped and poses come from the transform. Calls that act on the Bullet body
 * go through Ready first, while the getters only check the pointers. A kinematic body ignores
 * velocities, forces and sleep calls.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(Rigidbody)

void Rigidbody::Reflect(ComponentBuilder<Rigidbody>& b) {
    b.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Property<Vec3>(
            "velocity", [](const Rigidbody& r) { return r.velocity(); },
            [](Rigidbody& r, const Vec3& v) { r.SetVelocity(v); })
        .Property<Vec3>(
            "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
            [](Rigidbody& r, const Vec3& v) { r.SetAngularVelocity(v); })
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    gameObject()->world()->GetSystem<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(this);
}

// Not a pure check, though const: it also has the changed settings applied. Callers therefore test
// appliedKinematic_ and use appliedMass_ only after calling it.
bool Rigidbody::Ready() const {
    if (!physics_ || !body_) return false;
    // Settings changed this frame (a released document, a thrown grenade)
    // count before the velocity or force that follows them.
    physics_->ApplyBodySettings(const_cast<Rigidbody*>(this));
    return true;
}

Vec3 Rigidbody::velocity() const {
    return physics_ && body_ ? bt::V(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Ready()) {
        pendingVelocity_ = v;
        return;
    }
    if (appliedKinematic_) return;
    // The factor works per axis: velocity (3, 2, 0) with factor (1, 0, 1) becomes (3, 0, 0), so an
    // axis with factor 0 stays still.
    body_->setLinearVelocity(bt::V(v) * body_->getLinearFactor());
    // Setting a velocity does not wake a sleeping Bullet body, and the step would leave it where
    // it is.
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return physics_ && body_ ? bt::V(body_->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Ready()) {
        pendingAngular_ = w;
        return;
    }
    if (appliedKinematic_) return;
    body_->setAngularVelocity(bt::V(w) * body_->getAngularFactor());
    body_->activate(true);
}

Vec3 Rigidbody::position() const {
    if (!physics_ || !body_) return transform()->position();
    const btTransform& t = body_->getWorldTransform();
    // Bullet's origin is the centre of mass, so the turned offset is taken off to reach the
    // object's origin. With com_ (0, 1, 0), no rotation and the mass centre at (0, 5, 0), the
    // object is at (0, 4, 0).
    return bt::V(t.getOrigin()) - bt::Q(t.getRotation()) * com_;
}

Quat Rigidbody::rotation() const {
    if (!physics_ || !body_) return transform()->rotation();
    return bt::Q(body_->getWorldTransform().getRotation());
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!physics_ || !body_) return transform()->TransformPoint(centerOfMass);
    return bt::V(body_->getWorldTransform().getOrigin());
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
    if (!physics_ || !body_) return pendingVelocity_;
    // Bullet's "local point" is an offset from the mass centre in world axes. Spin (0, 2, 0) at
    // offset (1, 0, 0) adds (0, 0, -2) to the linear velocity.
    return bt::V(body_->getVelocityInLocalPoint(bt::V(p) - body_->getWorldTransform().getOrigin()));
}

// Forces add up until the step; impulses change the velocity at once. Bullet divides both by the
// mass, so the two modes that ignore mass multiply by it first: a change of 3 on a mass of 2 is an
// impulse of 6, which gives 3 again.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    if (!Ready() || appliedKinematic_) return;
    btVector3 v = bt::V(f);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(v * appliedMass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(v * appliedMass_);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    if (!Ready() || appliedKinematic_) return;
    btVector3 v = bt::V(t);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(v);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(v);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Whatever the body's inertia: turn the wanted angular change into
            // the torque (or impulse) that gives it.
            btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
            // With an inertia of 4 about y, a wanted change of (0, 2, 0) becomes an impulse of 8,
            // which the body turns back into 2 radians per second.
            btVector3 scaled = inertia * v;
            if (mode == ForceMode::Acceleration)
                body_->applyTorque(scaled);
            else
                body_->applyTorqueImpulse(scaled);
            break;
        }
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!Ready() || appliedKinematic_) return;
    btVector3 v = bt::V(f);
    // The lever arm starts at the mass centre, not the object's origin; a push whose line passes
    // through the mass centre adds no spin. Scaling by mass below evens out only the linear part,
    // so the spin still depends on the inertia.
    btVector3 rel = bt::V(p) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(v, rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(v * appliedMass_, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(v, rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(v * appliedMass_, rel);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!Ready() || appliedKinematic_) return;
    Vec3 com = worldCenterOfMass();
    float dist = Vec3::Distance(com, position);
    if (radius > 0 && dist > radius) return;
    // At distance 4 of radius 10 the factor is 0.6, so a force of 500 pushes with 300. The
    // distance is measured from the real centre; the lowered one only sets the direction.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    Vec3 from = position - Vec3::Up() * upwardsModifier;
    Vec3 dir = (com - from).Normalized();
    // A blast right at the mass centre has no direction to push in, so it pushes up.
    if (dir.SqrMagnitude() < 0.5f) dir = Vec3::Up();
    AddForce(dir * (force * falloff), mode);
}

// Only notes the target, so it also works before the Bullet body exists; a later call replaces an
// earlier one.
void Rigidbody::MovePosition(Vec3 p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(Quat q) {
    hasMoveRotation_ = true;
    moveRotation_ = q.Normalized();
}

void Rigidbody::Sleep() {
    if (!Ready() || appliedKinematic_) return;
    // Velocities are cleared first so that a later wake-up does not resume the old motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!Ready() || appliedKinematic_) return;
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!physics_ || !body_ || appliedKinematic_) return false;
    return body_->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
