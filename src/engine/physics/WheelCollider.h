#pragma once
// A wheel on a car's rigid body: a ray from the wheel's mount straight down
// the car's up axis finds the ground, a spring and damper hold the body up,
// and the tyre pushes the body along (motor torque), holds it back (brake
// torque) and keeps it from sliding sideways, within what the load on the
// wheel allows. Steering turns the wheel about the car's up axis. The wheel
// has no shape of its own: rays pass through it.

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace eng {

class WheelCollider : public Collider {
    ENG_COMPONENT(WheelCollider)
public:
    struct JointSpring {
        float spring = 35000;  // newtons per metre
        float damper = 4500;   // newtons per metre per second
        // Where the wheel rests under the car's weight: 0 hanging out, 1 pushed in.
        float targetPosition = 0.5f;
        static void Reflect(RecordBuilder<JointSpring>& b);
    };
    // Grip of the tyre. Only the peak matters to this model: the largest
    // force is extremumValue x stiffness x the load on the wheel.
    struct FrictionCurve {
        float extremumSlip = 0.4f;
        float extremumValue = 1;
        float asymptoteSlip = 0.8f;
        float asymptoteValue = 0.5f;
        float stiffness = 1;
        static void Reflect(RecordBuilder<FrictionCurve>& b);
    };
    struct WheelHit {
        Vec3 point{}, normal{}, forwardDir{}, sidewaysDir{};
        float force = 0;                          // the suspension's push, newtons
        float forwardSlip = 0, sidewaysSlip = 0;  // metres per second
        Ref<Collider> collider;
    };

    float mass = 20;
    float radius = 0.5f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0;  // above the tyre's contact
    JointSpring suspensionSpring;
    FrictionCurve forwardFriction;
    FrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;  // newton-metres
    float brakeTorque = 0;
    float steerAngle = 0;  // degrees about the car's up axis, positive to the right

    static void Reflect(ComponentBuilder<WheelCollider>& b);
    [[nodiscard]] ShapeDesc Shape() const override { return {}; }

    [[nodiscard]] bool isGrounded() const { return grounded_; }
    [[nodiscard]] float rpm() const;
    // Where the wheel's model goes: on the suspension, steered and turned.
    void GetWorldPose(Vec3& pos, Quat& rot) const;
    bool GetGroundHit(WheelHit& hit) const;

private:
    friend class PhysicsWorld;
    // One fixed step of suspension and tyre, on the body the wheel belongs to.
    void Step(float dt, Rigidbody& body, int wheelCount, int bodyId);
    void Idle(float dt);

    bool grounded_ = false;
    float hitDistance_ = 0;
    float compression_ = 0;
    float spin_ = 0;       // radians per second
    float spinAngle_ = 0;  // degrees
    WheelHit hit_;
};

}  // namespace eng
