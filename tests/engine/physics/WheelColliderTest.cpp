// A car of one body and four wheels on flat ground: it rests on its springs,
// drives forward under motor torque, stops under brake torque and turns
// toward the side its front wheels are steered to.

#include <gtest/gtest.h>

#include <array>

#include "PhysicsScene.h"
#include "engine/physics/WheelCollider.h"

using namespace eng;
using namespace physics_test;

namespace {
constexpr float kStep = 0.02f;

struct Car {
    World w;
    Rigidbody* body;
    std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right
    explicit Car(float groundY = 0) {
        Box(w, "Road", {0, groundY - 0.5f, 0}, {400, 1, 400});
        BoxCollider* hull = Box(w, "Car", {0, groundY + 1.0f, 0}, {1.8f, 0.6f, 4});
        body = Body(hull, 1200);
        const Vec3 mounts[4] = {
            {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* g = w.CreateObject("Wheel" + std::to_string(i), hull->transform());
            g->transform()->SetLocalPosition(mounts[i]);
            auto* wc = g->AddComponent<WheelCollider>();
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.3f;
            wheels[static_cast<size_t>(i)] = wc;
        }
    }
    void Drive(float motor, float brake, float steer, float seconds) {
        for (size_t i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? motor : 0;
            wheels[i]->brakeTorque = brake;
            wheels[i]->steerAngle = i < 2 ? steer : 0;
        }
        w.Advance(seconds, kStep);
    }
    Vec3 pos() const { return body->transform()->position(); }
    float speed() const { return body->velocity().Magnitude(); }
};
}  // namespace

TEST(WheelCollider, TheCarRestsOnItsSprungWheels) {
    Car car;
    car.Drive(0, 0, 0, 3);
    for (WheelCollider* wc : car.wheels) EXPECT_TRUE(wc->isGrounded());
    // Hanging 0.3 + 0.35 below the mounts at most, sitting about halfway
    // into its springs; the hull never touches the road.
    float mountY = car.pos().y - 0.3f;
    EXPECT_GT(mountY, 0.35f);
    EXPECT_LT(mountY, 0.65f);
    EXPECT_LT(car.speed(), 0.05f);
    Vec3 p;
    Quat q;
    car.wheels[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.35f, 0.02f);  // the wheel's centre a radius above the road
}

TEST(WheelCollider, DrivesForwardUnderMotorTorqueAndStopsUnderBrakes) {
    Car car;
    car.Drive(0, 0, 0, 1);
    car.Drive(800, 0, 0, 4);
    EXPECT_GT(car.body->velocity().z, 3);
    EXPECT_GT(car.pos().z, 5);
    EXPECT_NEAR(car.pos().x, 0, 0.1f);
    EXPECT_GT(car.wheels[2]->rpm(), 50);
    float moving = car.speed();
    car.Drive(0, 1500, 0, 1);
    EXPECT_LT(car.speed(), moving * 0.5f);
    car.Drive(0, 1500, 0, 3);
    EXPECT_LT(car.speed(), 0.05f);
    EXPECT_NEAR(car.wheels[2]->rpm(), 0, 1);
}

TEST(WheelCollider, TurnsTowardTheSteeredSide) {
    for (float steer : {10.0f, -10.0f}) {
        Car car;
        car.Drive(0, 0, 0, 1);
        car.Drive(800, 0, steer, 3);
        float heading = car.body->transform()->eulerAngles().y;
        if (heading > 180) heading -= 360;
        // Positive steering turns right (toward +x), negative left.
        EXPECT_GT(heading * steer, 0) << steer;
        EXPECT_GT(std::fabs(heading), 15) << steer;
        EXPECT_LT(std::fabs(heading), 120) << steer;
        EXPECT_GT(car.pos().x * steer, 0) << steer;
        EXPECT_NEAR(car.body->transform()->up().y, 1, 0.05f) << "stays on its wheels";
    }
}

TEST(WheelCollider, AWheelOffTheGroundSpinsUpAndHasNoGroundHit) {
    Car car;
    car.body->isKinematic = true;
    car.body->transform()->SetPosition({0, 5, 0});
    car.Drive(100, 0, 0, 0.5f);
    WheelCollider::WheelHit hit;
    EXPECT_FALSE(car.wheels[2]->isGrounded());
    EXPECT_FALSE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(car.wheels[2]->rpm(), 100);
    EXPECT_NEAR(car.wheels[0]->rpm(), 0, 1e-3f);
    Vec3 p;
    Quat q;
    car.wheels[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 5 - 0.3f - 0.3f, 1e-3f);  // hanging at full travel
}
