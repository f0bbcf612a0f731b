// Rays, sphere casts and overlaps against colliders as the game places them:
// the nearest hit wins, masks and triggers filter, and a collider is hit
// where its transform is now (moved, reparented, scaled), never once it is
// switched off or destroyed.

#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsScene.h"
#include "engine/physics/LayerMask.h"

using namespace eng;
using namespace physics_test;

namespace {
// Tolerance for hits on the faces of unturned boxes. Round and turned shapes, and the sphere
// casts, are checked to 1e-3 instead.
constexpr float kEps = 1e-4f;
}

// The far box is created first, so a query that kept the first collider it found would fail here.
// The near box is 2 deep around z 5, which puts its front face at 4 with the normal pointing back
// at the ray.
TEST(Raycast, HitsTheNearerOfTwoBoxes) {
    World w;
    Box(w, "Far", {0, 0, 10}, {2, 2, 2});
    BoxCollider* near = Box(w, "Near", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider.get(), near);
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 4, kEps);
    EXPECT_NEAR(hit.point.z, 4, kEps);
    EXPECT_NEAR(hit.normal.z, -1, kEps);
    // Neither box was given a rigid body, so the hit must report null rather than some default
    // body.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST(Raycast, PassesAMaskedLayerToTheBoxBehind) {
    World w;
    BoxCollider* far = Box(w, "Far", {0, 0, 10}, {2, 2, 2}, 0);
    Box(w, "Glass", {0, 0, 5}, {2, 2, 2}, 8);
    RaycastHit hit;
    // The complement clears only the bit of layer 8, so every other layer stays in the query and
    // the ray goes on to the far box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~LayerMask::Of(8).value));
    EXPECT_EQ(hit.collider.get(), far);
    // Only the masked layer: the glass.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Of(8)));
    EXPECT_EQ(hit.gameObject()->name, "Glass");
    // The default mask leaves out "Ignore Raycast".
    Box(w, "Ghost", {0, 0, 2}, {2, 2, 2}, Layers::kIgnoreRaycast);
    // The ghost's front face is at z 1 and the glass's at 4, so the glass can only win if the
    // ghost is skipped. It also shows that layer 8 belongs to the default mask.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject()->name, "Glass");
}

// The wall's face is at 5 - 1 = 4, and the two lengths bracket it by 0.01 on either side. What
// happens at exactly 4 is left open.
TEST(Raycast, StopsAtMaxDistance) {
    World w;
    Box(w, "Wall", {0, 0, 5}, {2, 2, 2});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.99f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.01f));
}

TEST(Raycast, TriggersAreHitUnlessTheCallerSaysNot) {
    World w;
    BoxCollider* zone = Box(w, "Zone", {0, 0, 3}, {2, 2, 2});
    zone->isTrigger = true;
    BoxCollider* wall = Box(w, "Wall", {0, 0, 8}, {2, 2, 2});
    RaycastHit hit;
    // With no interaction argument the query follows the scene-wide setting, which at this point
    // still lets triggers be hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider.get(), zone);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), wall);
    // The setting changes only queries that leave the choice open. The same plain call now passes
    // through to the wall, while an explicit Collide below still finds the zone.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider.get(), wall);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider.get(), zone);
}

// The room spans -2 to 2 on each axis and the ray starts at its centre, so it must not report the
// far side at z 2 on the way out. The first valid hit is the door.
TEST(Raycast, ARayFromInsideAColliderDoesNotHitIt) {
    World w;
    Box(w, "Room", {0, 0, 0}, {4, 4, 4});
    BoxCollider* door = Box(w, "Door", {0, 0, 6}, {2, 2, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider.get(), door);
}

struct ShapeCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 capsule lying along X
    Vec3 pos;
    Vec3 euler;
    Vec3 origin, dir;
    // When this is false the test stops after checking the miss, so distance and normal are never
    // read and may stay 0 and empty.
    bool hits;
    float distance;
    Vec3 normal;
};
// Test names show the case's name, not its bytes.
inline void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastShapes : public ::testing::TestWithParam<ShapeCase> {};

// Builds one collider of the kind the case asks for, places it, and compares a single ray of
// length 100 with the expected result. All shapes sit at the centre of their object, so pos is
// also the centre of the shape.
TEST_P(RaycastShapes, DistanceAndNormal) {
    const ShapeCase& c = GetParam();
    World w;
    GameObject* g = w.CreateObject(c.name);
    g->transform()->SetPosition(c.pos);
    g->transform()->SetEulerAngles(c.euler);
    if (c.shape == 0) {
        g->AddComponent<BoxCollider>()->size = {2, 2, 2};
    } else if (c.shape == 1) {
        g->AddComponent<SphereCollider>()->radius = 1;
    } else {
        // The height includes the round ends: a capsule of height 3 along X reaches from -1.5 to
        // 1.5. CapsuleEnd relies on this, since a ray from x -10 meets the tip after 8.5, and
        // CapsulePastEnd, at x 1.6, just misses it.
        auto* cap = g->AddComponent<CapsuleCollider>();
        cap->radius = 0.5f;
        cap->height = 3;
        cap->direction = 0;
    }
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.dir, hit, 100);
    ASSERT_EQ(got, c.hits);
    if (!got) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
}

// Half the diagonal of the box's 2 by 2 cross-section. In BoxTurned the nearest edge stands at z 5
// - 1.414 = 3.586; the face falls back by as much as the ray is moved sideways, so at x 0.3 the
// ray meets it at about 3.886. Halved, it is the 0.707 in that face's normal.
const float kS = std::sqrt(2.0f);
// The last argument turns the case's name into the test's name, and gtest needs those names to be
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapes,
    ::testing::Values(
        ShapeCase{"BoxFront", 0, {0, 0, 5}, {}, {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
        ShapeCase{
            "BoxFromAbove", 0, {0, 0, 0}, {}, {0.5f, 10, 0.5f}, {0, -1, 0}, true, 9, {0, 1, 0}},
        // Turned 45 degrees about Y, the box points an edge at the ray's start
        // line; 0.3 to the right the ray meets the face that looked along +X.
        ShapeCase{"BoxTurned",
                  0,
                  {0, 0, 5},
                  {0, 45, 0},
                  {0.3f, 0.5f, 0},
                  {0, 0, 1},
                  true,
                  5 - kS + 0.3f,
                  {kS / 2, 0, -kS / 2}},
        ShapeCase{"BoxMissed", 0, {3, 0, 5}, {}, {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        ShapeCase{"BoxBehind", 0, {0, 0, -5}, {}, {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        ShapeCase{"Sphere", 1, {0, 0, 5}, {}, {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
        ShapeCase{"SphereSide", 1, {0, 1, 5}, {}, {-10, 1, 5}, {1, 0, 0}, true, 9, {-1, 0, 0}},
        ShapeCase{"CapsuleSide", 2, {0, 0, 5}, {}, {1, 0, 0}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
        ShapeCase{"CapsuleEnd", 2, {0, 0, 0}, {}, {-10, 0, 0}, {1, 0, 0}, true, 8.5f, {-1, 0, 0}},
        ShapeCase{"CapsulePastEnd", 2, {0, 0, 5}, {}, {1.6f, 0, 0}, {0, 0, 1}, false, 0, {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

// No step is run between a change of the transform and the next ray, so each query has to pick up
// the new pose by itself and not wait for the simulation.
TEST(Raycast, FollowsAMovedCollider) {
    World w;
    BoxCollider* b = Box(w, "Crate", {0, 0, 5}, {1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    b->transform()->SetPosition({5, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider.get(), b);
    EXPECT_NEAR(hit.distance, 4.5f, kEps);
    // Scaled up, it is hit sooner.
    b->transform()->SetLocalScale({4, 4, 4});
    // A crate of size 1 scaled by 4 reaches 2 from its centre, so its face comes forward from z
    // 4.5 to 3.
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 3, kEps);
}

TEST(Raycast, FollowsAReparentedCollider) {
    World w;
    GameObject* hand = w.CreateObject("Hand");
    hand->transform()->SetPosition({10, 0, 0});
    BoxCollider* paper = Box(w, "Paper", {0, 0, 5}, {1, 1, 1});
    // Parented keeping its local pose, it moves with the hand.
    paper->transform()->SetParent(hand->transform(), false);
    // The local pose {0, 0, 5} now counts from the hand, so the paper is at {10, 0, 5} in the
    // world and the place where it was created must be empty.
    EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 20));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, -1}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider.get(), paper);
    // Only the parent is moved here. The child's own transform is not touched, so a query that
    // watched just the collider's own object would still see it at x 10.
    hand->transform()->SetPosition({20, 0, 0});
    ASSERT_TRUE(Physics::Raycast({20, 0, -1}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider.get(), paper);
}

// Covers both switches, the whole object and the collider alone. Each must count for the very next
// ray, with no step in between.
TEST(Raycast, ASwitchedOffColliderIsNotHitUntilSwitchedOnAgain) {
    World w;
    BoxCollider* b = Box(w, "Door", {0, 0, 5}, {1, 1, 1});
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    b->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST(Raycast, ADestroyedColliderIsGoneAndAKeptHitReadsEmpty) {
    World w;
    BoxCollider* b = Box(w, "Coin", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    w.Destroy(b->gameObject());
    // The check comes after a step, so the test does not depend on the object vanishing inside
    // Destroy itself.
    w.Step(1 / 60.0f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    // The hit was filled while the coin existed. Its handle must turn empty rather than dangle,
    // and transform() must cope with that and return null.
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.transform(), nullptr);
}

// The boxes are created in the order C, A, B, so creation order cannot pass for distance order.
// The one aside spans x 3.5 to 4.5 and must not be listed.
TEST(Raycast, AllHitsComeNearestFirst) {
    World w;
    Box(w, "C", {0, 0, 9}, {1, 1, 1});
    Box(w, "A", {0, 0, 3}, {1, 1, 1});
    Box(w, "B", {0, 0, 6}, {1, 1, 1});
    Box(w, "Aside", {4, 0, 6}, {1, 1, 1});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name, "A");
    EXPECT_EQ(hits[1].gameObject()->name, "B");
    EXPECT_EQ(hits[2].gameObject()->name, "C");
    // The front faces are at 2.5, 5.5 and 8.5, so a length of 7 keeps the first two and drops C.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7).size(), 2u);
}

TEST(SphereCast, FromInsideTheOwnCapsuleFindsTheGround) {
    World w;
    Floor(w);
    GameObject* player = w.CreateObject("Player");
    player->transform()->SetPosition({0, 1, 0});
    auto* cap = player->AddComponent<CapsuleCollider>();
    cap->radius = 0.4f;
    cap->height = 2;
    RaycastHit hit;
    // The probe starts inside the player's capsule, which it ignores.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.4f, {0, -1, 0}, hit, 1.0f));
    EXPECT_EQ(hit.gameObject()->name, "Floor");
    // The distance is how far the sphere's centre travels, not the gap to the floor: from y 1 down
    // to 0.4, where a sphere of radius 0.4 touches a floor at 0. The hit point lies on the floor
    // itself.
    EXPECT_NEAR(hit.distance, 0.6f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // After 0.5 the sphere's lowest point is still at y 0.1, so a shorter probe must report
    // nothing.
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.4f, {0, -1, 0}, hit, 0.5f));
}

TEST(SphereCast, CatchesABoxEdgeARayWouldMiss) {
    World w;
    Box(w, "Post", {0, 0, 5}, {1, 1, 1});
    // Passing 0.7 to the side of the box's face: a ray misses, a 0.3 sphere
    // grazes the box's edge.
    EXPECT_FALSE(Physics::Raycast({0.7f, 0, 0}, {0, 0, 1}, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 10));
    // The sphere's centre stops where it is 0.3 from the edge at x 0.5, z 4.5.
    float dz = std::sqrt(0.3f * 0.3f - 0.2f * 0.2f);
    // The centre passes 0.7 - 0.5 = 0.2 beside the edge, so by Pythagoras it stops sqrt(0.09 -
    // 0.04) = 0.224 short of z 4.5, at about 4.276.
    EXPECT_NEAR(hit.distance, 4.5f - dz, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
}

TEST(OverlapSphere, FindsWhatTouchesTheSphere) {
    World w;
    Box(w, "Touching", {1.2f, 0, 0}, {1, 1, 1});  // face at 0.7
    // This ball lies wholly inside the query sphere and never crosses its surface, so containment
    // has to count as an overlap.
    Ball(w, "Inside", {0, 0.2f, 0}, 0.1f);
    Box(w, "Apart", {3, 0, 0}, {1, 1, 1});
    // The centres are 1.5 apart and the radii add up to 1.6, so the zone overlaps by only 0.1. It
    // counts by default because triggers are included.
    SphereCollider* zone = Ball(w, "Zone", {0, 0, -1.5f}, 0.6f);
    zone->isTrigger = true;
    auto found = Physics::OverlapSphere({0, 0, 0}, 1);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name);
    // Sorted because the test expects no particular order from the overlap query.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Inside", "Touching", "Zone"}));
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 0}, 1, Physics::kAllLayers, QueryTriggerInteraction::Ignore)
            .size(),
        2u);
    EXPECT_FALSE(Physics::CheckSphere({10, 10, 10}, 1));
}

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "DeskTest"));
    EXPECT_FALSE(LayerMask::SetLayerName(1, "Renamed"));  // built in
    for (int builtIn : {3, 4, 5})
        EXPECT_FALSE(LayerMask::SetLayerName(builtIn, "Renamed")) << builtIn;
    // A name may belong to one layer only, otherwise NameToLayer would have two answers. The
    // refused call must leave the name on layer 9.
    EXPECT_FALSE(LayerMask::SetLayerName(10, "DeskTest"));  // taken
    EXPECT_EQ(LayerMask::NameToLayer("DeskTest"), 9);
    // An unknown name adds nothing to the mask. Its layer number would be -1, which must not be
    // used as a shift, so the result is just bits 0 and 9, that is 513.
    LayerMask m = LayerMask::GetMask({"Default", "DeskTest", "Nowhere"});
    EXPECT_EQ(m.value, (1 << 0) | (1 << 9));
    EXPECT_TRUE(m.Contains(9));
    EXPECT_FALSE(m.Contains(2));
    // A layer number past the end of the mask is simply not contained. Shifting by 40 without a
    // range check would be undefined for a 32-bit value.
    EXPECT_FALSE(m.Contains(40));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
}
