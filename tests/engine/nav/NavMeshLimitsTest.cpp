// Grounds and sizes no walkable grid can be built from: far too small, far
// out, cells too big or too many. The bake refuses each with a message and
// keeps no walkable area; it never hands Recast a grid it can't hold.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

using namespace eng;

namespace {
struct Limit {
    const char* name;
    Vec3 groundPos, groundScale;
    float cellSize, cellHeight, agentRadius;
    const char* message;
};

const Limit kLimits[] = {
    {"ground scaled to 1e-30",
     {0, 0, 0},
     {1e-30f, 1e-30f, 1e-30f},
     0,
     0,
     0.5f,
     "less than one cell"},
    {"ground far out at 3e38", {3e38f, 0, 3e38f}, {1, 1, 1}, 0, 0, 0.5f, "less than one cell"},
    {"ground wider than float", {0, 0, 0}, {1e37f, 1, 1e37f}, 0, 0, 0.5f, "too big"},
    // Set in code, past what content and the console let through.
    {"cells of 1e30", {0, 0, 0}, {1, 1, 1}, 1e30f, 0, 0.5f, "less than one cell"},
    {"cells of a micrometre", {0, 0, 0}, {1, 1, 1}, 1e-6f, 0, 0.5f, "too big"},
    {"cells 1e-30 high", {0, 0, 0}, {1, 1, 1}, 0.2f, 1e-30f, 0.5f, "too big"},
    {"agent of radius 1e9", {0, 0, 0}, {1, 1, 1}, 0, 0, 1e9f, "less than one cell"},
    {"agent of radius 1e9 on fine cells", {0, 0, 0}, {1, 1, 1}, 0.2f, 0, 1e9f, "agent is too big"},
    {"a collider at infinity", {INFINITY, 0, 0}, {1, 1, 1}, 0, 0, 0.5f, "infinite"},
};

void PrintTo(const Limit& l, std::ostream* os) {
    *os << l.name;
}

class NavMeshLimits : public ::testing::TestWithParam<Limit> {};
}  // namespace

TEST_P(NavMeshLimits, TheBakeRefusesAGridItCannotHold) {
    const Limit& c = GetParam();
    World w;
    GameObject* ground = w.CreateObject("Ground");
    ground->transform()->SetPosition(c.groundPos);
    ground->transform()->SetLocalScale(c.groundScale);
    ground->AddComponent<BoxCollider>()->size = {20, 0.2f, 20};
    auto* s = ground->AddComponent<NavMeshSurface>();
    s->cellSize = c.cellSize;
    s->cellHeight = c.cellHeight;
    s->agentRadius = c.agentRadius;
    EXPECT_FALSE(s->BuildNavMesh());
    EXPECT_FALSE(s->built());
    EXPECT_TRUE(w.log().Contains(c.message))
        << (w.log().Lines().empty() ? "" : w.log().Lines().back().text);
    EXPECT_TRUE(w.log().Contains("NavMeshSurface on Ground: "));
}

INSTANTIATE_TEST_SUITE_P(Table, NavMeshLimits, ::testing::ValuesIn(kLimits), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(NavMeshLimitsEdge, AnOrdinaryYardStillBakes) {
    World w;
    GameObject* ground = w.CreateObject("Ground");
    ground->AddComponent<BoxCollider>()->size = {20, 0.2f, 20};
    auto* s = ground->AddComponent<NavMeshSurface>();
    s->cellSize = 0.2f;
    EXPECT_TRUE(s->BuildNavMesh());
    EXPECT_GT(s->polygonCount(), 0);
}
