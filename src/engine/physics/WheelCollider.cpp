#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REGISTER(WheelCollider)

namespace {
// Share of a wheel's sliding speed (sideways, or forward against the brake)
// its tyre takes away in one step. All of it would overshoot, since the body
// turns as well as slides, and the car would shiver on its brakes; a half
// settles in a few steps.
constexpr float kGrip = 0.5f;
// Rolling resistance, as a share of the load.
constexpr float kRolling = 0.015f;
}  // namespace

void WheelCollider::JointSpring::Reflect(RecordBuilder<JointSpring>& b) {
    b.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
}

void WheelCollider::FrictionCurve::Reflect(RecordBuilder<FrictionCurve>& b) {
    b.Field("extremumSlip", &FrictionCurve::extremumSlip)
        .Field("extremumValue", &FrictionCurve::extremumValue)
        .Field("asymptoteSlip", &FrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &FrictionCurve::asymptoteValue)
        .Field("stiffness", &FrictionCurve::stiffness);
}

void WheelCollider::Reflect(ComponentBuilder<WheelCollider>& b) {
    b.Base<Collider>()
        .Field("mass", &WheelCollider::mass)
        .Field("radius", &WheelCollider::radius)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Property<bool>(
            "isGrounded", [](const WheelCollider& w) { return w.grounded_; },
            [](WheelCollider&, const bool&) {})
        .Property<float>(
            "rpm", [](const WheelCollider& w) { return w.rpm(); },
            [](WheelCollider&, const float&) {});
}

float WheelCollider::rpm() const {
    return spin_ * 60.0f / (2.0f * kPi);
}

void WheelCollider::GetWorldPose(Vec3& pos, Quat& rot) const {
    const Transform* t = transform();
    Vec3 up = t->up();
    float drop = grounded_ ? std::clamp(hitDistance_ - radius, 0.0f, suspensionDistance)
                           : suspensionDistance;
    pos = t->TransformPoint(center) - up * drop;
    rot = Quat::AngleAxis(steerAngle, up) * t->rotation() *
          Quat::AngleAxis(spinAngle_, Vec3::Right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::Idle(float dt) {
    // Off the ground the wheel spins up under the motor and slows under the
    // brake and its own damping.
    float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
    float brake = std::fabs(brakeTorque) + wheelDampingRate;
    spin_ += motorTorque / inertia * dt;
    float slow = brake / inertia * dt;
    spin_ = std::fabs(spin_) <= slow ? 0.0f : spin_ - std::copysign(slow, spin_);
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt * kRad2Deg, 360.0f);
}

void WheelCollider::Step(float dt, Rigidbody& body, int wheelCount, int bodyId) {
    PhysicsWorld* pw = PhysicsWorld::Of(this);
    const Transform* t = transform();
    Vec3 up = t->up();
    Vec3 mount = t->TransformPoint(center);
    float reach = suspensionDistance + radius;
    QueryFilter filter;
    filter.hitTriggers = false;
    filter.ignoreBody = bodyId;
    QueryHit qh;
    bool wasGrounded = grounded_;
    grounded_ = pw && radius > 0 && pw->Scene().Raycast(mount, -up, reach, filter, qh);
    if (!grounded_ || body.isKinematic) {
        if (!grounded_) compression_ = 0;
        hitDistance_ = grounded_ ? qh.distance : 0;
        Idle(dt);
        return;
    }
    hitDistance_ = qh.distance;
    float compression = reach - qh.distance;
    float compressionSpeed = wasGrounded ? (compression - compression_) / dt : 0;
    compression_ = compression;

    // Suspension: the wheel's share of the car's weight, plus the spring
    // about its rest point and the damper.
    float sprung = body.mass / static_cast<float>(std::max(wheelCount, 1));
    float weight = sprung * std::max(0.0f, -Vec3::Dot(pw->gravity(), up));
    float rest = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * suspensionDistance;
    float load = std::max(0.0f, weight + suspensionSpring.spring * (compression - rest) +
                                    suspensionSpring.damper * compressionSpeed);
    Vec3 at = qh.point + up * forceAppPointDistance;
    body.AddForceAtPosition(up * load, at);

    // Tyre.
    Quat steer = Quat::AngleAxis(steerAngle, up);
    Vec3 n = qh.normal;
    Vec3 fwd = Vec3::ProjectOnPlane(steer * t->forward(), n).Normalized();
    Vec3 side = Vec3::ProjectOnPlane(steer * t->right(), n).Normalized();
    // The slide is read level with the centre of mass: read at the road, the
    // body's own rocking would count as sliding, the tyre would push against
    // it, and the car would shiver on its springs.
    Vec3 com = body.worldCenterOfMass();
    Vec3 v = body.GetPointVelocity(qh.point + up * Vec3::Dot(com - qh.point, up));
    float vf = Vec3::Dot(v, fwd), vs = Vec3::Dot(v, side);
    float stop = kGrip * sprung * std::fabs(vf) / dt;
    float drive = radius > 0 ? motorTorque / radius : 0;
    float brake = radius > 0 ? std::fabs(brakeTorque) / radius : 0;
    float along = drive - std::copysign(std::min(brake + kRolling * load, stop), vf);
    float across = -vs * sprung / dt * kGrip;
    float maxAlong =
        std::max(0.0f, forwardFriction.extremumValue * forwardFriction.stiffness) * load;
    float maxAcross =
        std::max(0.0f, sidewaysFriction.extremumValue * sidewaysFriction.stiffness) * load;
    along = std::clamp(along, -maxAlong, maxAlong);
    across = std::clamp(across, -maxAcross, maxAcross);
    // One patch of rubber carries both: keep the pair inside the grip ellipse.
    if (maxAlong > 0 && maxAcross > 0) {
        float e =
            (along / maxAlong) * (along / maxAlong) + (across / maxAcross) * (across / maxAcross);
        if (e > 1) {
            float s = 1.0f / std::sqrt(e);
            along *= s;
            across *= s;
        }
    }
    body.AddForceAtPosition(fwd * along + side * across, at);

    spin_ = radius > 0 ? vf / radius : 0;
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt * kRad2Deg, 360.0f);
    hit_.point = qh.point;
    hit_.normal = n;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    hit_.force = load;
    hit_.forwardSlip = drive > maxAlong ? (drive - maxAlong) / std::max(sprung, 1e-3f) * dt : 0;
    hit_.sidewaysSlip = vs;
    hit_.collider = pw->Scene().proxy(qh.proxy).collider;
}

}  // namespace eng
