// Agents walking in stepped time: straight over the floor where the scene has
// no walkable area, round walls where it has one, stopping where told.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace eng;

namespace {
// Steps agents through a world at 60 frames a second and measures where they end up. Block makes
// box colliders, Walker makes an agent with a capsule, and Yard puts a floor and a wall under the
// object that holds the surface. A test sets a destination, advances the world, then compares
// position, remaining distance or velocity with a tolerance. Worlds without a built surface cover
// the straight walk, and Yard covers paths round obstacles.
constexpr float kFrame = 1.0f / 60.0f;

// The position is the centre of the box, so a floor 0.2 thick placed at y -0.1 has its top at 0. A
// null parent leaves the block at the root.
BoxCollider* Block(World& w, const char* name, Vec3 pos, Vec3 size, Transform* parent) {
    GameObject* g = w.CreateObject(name, parent);
    g->transform()->SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    return b;
}

NavMeshAgent* Walker(World& w, Vec3 at, float speed = 2) {
    GameObject* g = w.CreateObject("Citizen");
    g->transform()->SetPosition(at);
    auto* cap = g->AddComponent<CapsuleCollider>();
    // The capsule is raised so that the object's own position is at the feet: an agent standing on
    // the yard floor reads y near 0.
    cap->center = {0, 1, 0};
    auto* a = g->AddComponent<NavMeshAgent>();
    a->speed = speed;
    return a;
}

// A 20 x 20 yard with a wall across its middle from x -6 to 6, baked.
struct Yard {
    World w;
    NavMeshSurface* surface;
    BoxCollider* wall;
    Yard() {
        GameObject* ground = w.CreateObject("Town");
        Block(w, "Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, ground->transform());
        // Covers x -6 to 6 and z -0.2 to 0.2, which leaves 4 units of floor free at either end.
        wall = Block(w, "Wall", {0, 1, 0}, {12, 2, 0.4f}, ground->transform());
        surface = ground->AddComponent<NavMeshSurface>();
        surface->agentRadius = 0.4f;
    }
};
}  // namespace

TEST(NavMeshAgent, WalksStraightToAPointOverTheFloorWhenThereIsNoWalkableArea) {
    World w;
    Block(w, "Floor", {0, -0.1f, 0}, {40, 0.2f, 40}, nullptr);
    Block(w, "Kerb", {0, 0.05f, 6}, {40, 0.1f, 4}, nullptr);  // the pavement is 0.1 higher
    NavMeshAgent* a = Walker(w, {0, 0, 0});
    ASSERT_TRUE(a->SetDestination({3, 0.1f, 8}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->isOnNavMesh());
    float last = a->remainingDistance();
    // The height counts too: 3 x 3 + 0.1 x 0.1 + 8 x 8 = 73.01.
    EXPECT_NEAR(last, std::sqrt(73.01f), 1e-3f);
    bool falling = true;
    float topSpeed = 0;
    // The way is about 8.5 long, some 4.3 seconds at speed 2, so 8 seconds leaves time to slow
    // down and settle.
    for (int i = 0; i < 60 * 8; ++i) {
        w.Step(kFrame);
        // Stays false once the distance has grown by more than 1e-4 in a single frame.
        falling = falling && a->remainingDistance() <= last + 1e-4f;
        last = a->remainingDistance();
        Vec3 v = a->velocity();
        // Only the level part is measured, so the rise onto the pavement doesn't count as speed.
        topSpeed = std::max(topSpeed, Vec3{v.x, 0, v.z}.Magnitude());
    }
    EXPECT_TRUE(falling);
    Vec3 p = a->transform()->position();
    EXPECT_LT(Vec3::Distance(Vec3{p.x, 0, p.z}, Vec3{3, 0, 8}), 0.5f);
    EXPECT_NEAR(p.y, 0.1f, 0.01f);  // up on the pavement
    EXPECT_LT(a->remainingDistance(), 0.05f);
    EXPECT_NEAR(topSpeed, 2, 0.1f);
    // Turned to face the way it walked.
    Vec3 f = a->transform()->forward();
    Vec3 way = Vec3{3, 0, 8}.Normalized();
    // A dot product of 0.98 allows about 11 degrees between the facing and the way walked.
    EXPECT_GT(Vec3::Dot(f, way), 0.98f);
}

TEST(NavMeshAgent, WalksRoundAWallOnAWalkableArea) {
    Yard y;
    NavMeshAgent* a = Walker(y.w, {0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(y.surface->built());
    EXPECT_GT(y.surface->polygonCount(), 0);
    EXPECT_TRUE(a->isOnNavMesh());
    // The way goes round an end of the wall, not through it.
    ASSERT_GE(a->pathCorners().size(), 3u);
    // Straight across is 10. Round an end at x 6 it is at least 2 x sqrt(36 + 25), about 15.6, so
    // 12 tells the two apart.
    EXPECT_GT(a->remainingDistance(), 10 + 2);
    bool throughWall = false;
    for (int i = 0; i < 60 * 15; ++i) {
        y.w.Step(kFrame);
        Vec3 p = a->transform()->position();
        // The wall's half thickness is 0.2 and 0.3 stands for the body, a little under the 0.4
        // agent radius so that brushing past an end isn't counted.
        if (std::fabs(p.x) < 6.2f && std::fabs(p.z) < 0.2f + 0.3f) throughWall = true;
    }
    EXPECT_FALSE(throughWall);
    Vec3 p = a->transform()->position();
    EXPECT_LT(Vec3::Distance(p, Vec3{0, 0, 5}), 0.5f);
    EXPECT_NEAR(p.y, 0, 0.1f);
}

TEST(NavMeshAgent, StopsAtItsStoppingDistanceAndHoldsWhenStopped) {
    Yard y;
    NavMeshAgent* a = Walker(y.w, {-8, 0, -8}, 3);
    a->stoppingDistance = 2;
    ASSERT_TRUE(a->SetDestination({-8, 0, -2}));
    y.w.Advance(5, kFrame);
    float d = Vec3::Distance(a->transform()->position(), {-8, 0, -2});
    EXPECT_GT(d, 1.6f);
    EXPECT_LT(d, 2.3f);
    EXPECT_LT(a->velocity().Magnitude(), 0.05f);

    a->stoppingDistance = 0;
    // Stopping holds the agent but doesn't refuse a destination: the path is made and kept, and
    // the walk begins once the flag is cleared.
    a->isStopped = true;
    ASSERT_TRUE(a->SetDestination({-2, 0, -8}));
    Vec3 before = a->transform()->position();
    y.w.Advance(1, kFrame);
    EXPECT_LT(Vec3::Distance(a->transform()->position(), before), 0.01f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    // From about (-8, 0, -4) the way is some 7.2 long, 2.4 seconds at speed 3.
    y.w.Advance(4, kFrame);
    EXPECT_LT(Vec3::Distance(a->transform()->position(), {-2, 0, -8}), 0.5f);
}

TEST(NavMeshAgent, ResetPathAndWarp) {
    Yard y;
    NavMeshAgent* a = Walker(y.w, {5, 0, -5});
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    // Long enough to be moving but far from the goal, so the reset cuts off a walk in progress.
    y.w.Advance(0.5f, kFrame);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0);
    y.w.Advance(1.0f, kFrame);  // slows to a stop where it is
    Vec3 held = a->transform()->position();
    y.w.Advance(0.5f, kFrame);
    EXPECT_LT(Vec3::Distance(a->transform()->position(), held), 1e-3f);
    EXPECT_TRUE(a->Warp({-7, 0, 7}));
    EXPECT_LT(Vec3::Distance(a->transform()->position(), {-7, 0, 7}), 0.05f);
    ASSERT_TRUE(a->SetDestination({-7, 0, 3}));
    y.w.Advance(3, kFrame);
    EXPECT_LT(Vec3::Distance(a->transform()->position(), {-7, 0, 3}), 0.5f);
}

TEST(NavMeshAgent, ADestinationInsideAWallEndsAsNearAsItGets) {
    Yard y;
    NavMeshAgent* a = Walker(y.w, {0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 1, 0}));  // the middle of the wall
    y.w.Advance(6, kFrame);
    Vec3 p = a->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.5f);
    // The agent comes from the -z side, so it must end before the near face at -0.2 and within a
    // unit of it.
    EXPECT_LT(p.z, -0.2f);
    EXPECT_GT(p.z, -1.2f);
}

TEST(NavMeshSurface, NothingWalkableIsReportedAndAgentsWalkStraight) {
    World w;
    GameObject* empty = w.CreateObject("Empty");
    auto* s = empty->AddComponent<NavMeshSurface>();
    // Empty has no colliders, so there is no ground to bake.
    EXPECT_FALSE(s->BuildNavMesh());
    EXPECT_TRUE(w.log().Contains("NavMeshSurface on Empty"));
    NavMeshAgent* a = Walker(w, {0, 0, 0});
    ASSERT_TRUE(a->SetDestination({0, 0, 3}));
    EXPECT_FALSE(a->isOnNavMesh());
    w.Advance(3, kFrame);
    EXPECT_LT(Vec3::Distance(a->transform()->position(), {0, 0, 3}), 0.5f);
}

TEST(NavMeshSurface, LeavesOutBodiesTriggersAndAgents) {
    Yard y;
    // A parked cart (a rigid body) and a zone (a trigger) in the way: agents
    // walk through where they stand; the wall is still a wall.
    BoxCollider* zone = Block(y.w, "Zone", {0, 1, -8}, {20, 2, 1}, y.surface->transform());
    zone->isTrigger = true;
    // Like the zone, the cart spans the full width of 20. If either were baked as an obstacle
    // there would be no way round it, and the straight path below would fail.
    BoxCollider* cart = Block(y.w, "Cart", {0, 0.5f, -5}, {20, 1, 1}, y.surface->transform());
    cart->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    // A second citizen standing in the way, his capsule under the yard too.
    NavMeshAgent* other = Walker(y.w, {0, 0, -3});
    other->transform()->SetParent(y.surface->transform());
    NavMeshAgent* a = Walker(y.w, {0, 0, -9.5f});
    ASSERT_TRUE(a->SetDestination({0, 0, -1}));
    // Just the start and the end, with no turn between them.
    EXPECT_EQ(a->pathCorners().size(), 2u);  // straight on
    EXPECT_NEAR(a->remainingDistance(), 8.5f, 0.2f);
}
