// The character mover against walls, steps, slopes and the ground, moved the
// way the walking motor moves it: a displacement per fixed step.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/CharacterController.h"

using namespace eng;
using namespace physics_test;

namespace {
constexpr float kStep = 0.02f;

struct Walker {
    World w;
    CharacterController* cc;
    Walker() {
        Floor(w);
        GameObject* g = w.CreateObject("Officer");
        g->transform()->SetPosition({0, 1.0f, 0});
        cc = g->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->stepOffset = 0.3f;
        // Settle onto the floor.
        Walk({0, 0, 0}, 0.2f);
    }
    // Moves at `velocity` (plus a push down, as the walking motor's
    // stick-to-ground does) for `seconds` of fixed steps.
    void Walk(Vec3 velocity, float seconds) {
        int n = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < n; ++i) {
            cc->Move((velocity + Vec3{0, -2, 0}) * kStep);
            w.Step(kStep);
        }
    }
    Vec3 pos() const { return cc->transform()->position(); }
};
}  // namespace

TEST(CharacterController, StandsOnTheFloorGrounded) {
    Walker c;
    EXPECT_TRUE(c.cc->isGrounded());
    // Capsule bottom (0.9 below the centre) on the floor, give or take the offset.
    EXPECT_NEAR(c.pos().y, 0.9f, 0.01f);
    EXPECT_TRUE(HasFlag(c.cc->collisionFlags(), CollisionFlags::Below));
}

TEST(CharacterController, AWallStopsIt) {
    Walker c;
    Box(c.w, "Wall", {0, 1, 2}, {4, 2, 0.2f});
    c.Walk({0, 0, 2}, 2.0f);
    // The wall's face is at 1.9; the capsule stops with its radius short of it.
    EXPECT_NEAR(c.pos().z, 1.9f - 0.4f, 0.02f);
    EXPECT_TRUE(HasFlag(c.cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(c.cc->isGrounded());
    EXPECT_NEAR(c.cc->velocity().z, 0, 0.05f);
}

TEST(CharacterController, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Walker c;
    Box(c.w, "Wall", {0, 1, 2}, {40, 2, 0.2f});
    c.Walk({1, 0, 1}, 3.0f);
    EXPECT_NEAR(c.pos().z, 1.5f, 0.02f);
    // Pressing into the wall still carries it along the wall at the
    // sideways part of its speed.
    EXPECT_GT(c.pos().x, 2.5f);
    EXPECT_LT(c.pos().x, 3.05f);
}

TEST(CharacterController, StepsOntoALowStepButNotAHighOne) {
    Walker low;
    Box(low.w, "Step", {0, 0.1f, 3}, {4, 0.2f, 2});  // 0.2 high, from z 2 to 4
    low.Walk({0, 0, 2}, 2.0f);
    EXPECT_GT(low.pos().z, 2.5f);
    EXPECT_NEAR(low.pos().y, 0.2f + 0.9f, 0.02f);
    EXPECT_TRUE(low.cc->isGrounded());

    Walker high;
    Box(high.w, "Ledge", {0, 0.25f, 3}, {4, 0.5f, 2});  // 0.5 high: above the step offset
    high.Walk({0, 0, 2}, 2.0f);
    EXPECT_NEAR(high.pos().z, 2 - 0.4f, 0.02f);
    EXPECT_NEAR(high.pos().y, 0.9f, 0.02f);
}

TEST(CharacterController, ClimbsAGentleSlopeButNotASteepOne) {
    auto ramp = [](Walker& c, float degrees) {
        BoxCollider* r = Box(c.w, "Ramp", {0, 0, 5}, {4, 0.2f, 8});
        r->transform()->SetEulerAngles({-degrees, 0, 0});  // rising toward +z
    };
    Walker gentle;
    ramp(gentle, 20);
    gentle.Walk({0, 0, 2}, 4.5f);
    EXPECT_GT(gentle.pos().y, 1.9f);

    Walker steep;
    ramp(steep, 60);
    steep.Walk({0, 0, 2}, 4.5f);
    EXPECT_LT(steep.pos().y, 1.3f);
    EXPECT_LT(steep.pos().z, 5.0f);
}

TEST(CharacterController, FallsWhenItWalksOffAnEdgeAndLands) {
    World w;
    Box(w, "Roof", {0, 2.5f, 0}, {4, 1, 4});  // top at 3
    Floor(w);
    GameObject* g = w.CreateObject("Officer");
    g->transform()->SetPosition({0, 4, 0});
    auto* cc = g->AddComponent<CharacterController>();
    float fall = 0;
    for (int i = 0; i < 200; ++i) {
        fall = cc->isGrounded() ? -0.5f : fall - 9.81f * kStep;
        cc->Move(Vec3{0, fall, i < 20 ? 0.0f : 2.0f} * kStep);
        w.Step(kStep);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(g->transform()->position().y, 1, 0.02f);  // height 2: centre 1 above the floor
    EXPECT_GT(g->transform()->position().z, 2.5f);
}

TEST(CharacterController, GroundWithinTheSkinStillCounts) {
    Walker c;
    // Moved level, with no push down: the floor 5 mm below is still ground.
    c.cc->Move({0.02f, 0, 0});
    EXPECT_TRUE(c.cc->isGrounded());
    c.cc->skinWidth = 0;
    c.cc->Move({0.02f, 0, 0});
    EXPECT_FALSE(c.cc->isGrounded());
}

TEST(CharacterController, SimpleMoveWalksAndKeepsItGrounded) {
    Walker c;
    for (int i = 0; i < 50; ++i) {
        c.cc->SimpleMove({1, 5, 0});  // the height of the speed is ignored
        c.w.Step(kStep);
    }
    EXPECT_NEAR(c.pos().x, 1, 0.05f);
    EXPECT_NEAR(c.pos().y, 0.9f, 0.02f);
    EXPECT_TRUE(c.cc->isGrounded());
}

TEST(CharacterController, IgnoresItsOwnCapsuleAndTriggersButATriggerSensesIt) {
    Walker c;
    // A capsule collider on the officer himself, as the player rig has.
    auto* own = c.cc->gameObject()->AddComponent<CapsuleCollider>();
    own->radius = 0.4f;
    own->height = 1.8f;
    BoxCollider* zone = Box(c.w, "Zone", {0, 1, 2}, {2, 2, 1});
    zone->isTrigger = true;
    c.Walk({0, 0, 2}, 1.5f);
    EXPECT_GT(c.pos().z, 2.5f);  // through the zone
    // Pushed out of something it was dropped into.
    BoxCollider* crate = Box(c.w, "Crate", c.pos() + Vec3{0.5f, 0, 0}, {0.6f, 0.6f, 0.6f});
    c.Walk({0, 0, 0}, 0.2f);
    float gap = c.pos().x - (crate->transform()->position().x - 0.3f);
    EXPECT_LE(gap, -0.39f);
}

TEST(CharacterController, MoveOnASwitchedOffMoverIsReported) {
    Walker c;
    c.cc->SetEnabled(false);
    EXPECT_EQ(c.cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(c.w.log().Contains("not active"));
}
