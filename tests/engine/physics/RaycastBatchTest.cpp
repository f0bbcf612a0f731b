// Batches of rays on the worker thread: the results equal the same rays cast
// one by one, several hits per ray come nearest first, and the batch sees the
// colliders as they were when it was scheduled.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/RaycastBatch.h"

using namespace eng;
using namespace physics_test;

namespace {
// A scattered yard of crates, posts and balls, some of them triggers and
// some on another layer.
void Yard(World& w) {
    RandomSource rnd(7);
    for (int i = 0; i < 120; ++i) {
        Vec3 p{rnd.Range(-15.0f, 15.0f), rnd.Range(-3.0f, 3.0f), rnd.Range(-15.0f, 15.0f)};
        Collider* c;
        if (i % 3 == 0) {
            c = Ball(w, "Ball", p, rnd.Range(0.2f, 1.0f));
        } else {
            BoxCollider* b =
                Box(w, "Crate", p,
                    {rnd.Range(0.3f, 2.0f), rnd.Range(0.3f, 2.0f), rnd.Range(0.3f, 2.0f)});
            b->transform()->SetEulerAngles({rnd.Range(0.0f, 90.0f), rnd.Range(0.0f, 90.0f), 0});
            c = b;
        }
        c->isTrigger = i % 7 == 0;
        c->gameObject()->layer = i % 5 == 0 ? 8 : 0;
    }
}

// A fan of rays in every direction from one point, as a blast casts them.
std::vector<RaycastCommand> Fan(Vec3 center, float length, LayerMask mask,
                                QueryTriggerInteraction q) {
    std::vector<RaycastCommand> out;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 16; ++j) {
            float p = static_cast<float>(i) * kPi / 12, a = static_cast<float>(j) * 2 * kPi / 16;
            RaycastCommand c;
            c.from = center;
            c.direction = {std::sin(p) * std::cos(a), std::sin(p) * std::sin(a), std::cos(p)};
            c.distance = length;
            c.layerMask = mask;
            c.queryTriggerInteraction = q;
            out.push_back(c);
        }
    return out;
}
}  // namespace

TEST(RaycastBatch, EqualsTheSameRaysCastOneByOne) {
    World w;
    Yard(w);
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction q;
    };
    for (Case c : {Case{Physics::kAllLayers, QueryTriggerInteraction::Collide},
                   Case{~LayerMask::Of(8).value, QueryTriggerInteraction::Ignore}}) {
        auto rays = Fan({0.5f, 0.2f, -0.3f}, 25, c.mask, c.q);
        RaycastBatch batch;
        batch.Schedule(rays);
        batch.Complete();
        ASSERT_TRUE(batch.IsCompleted());
        const auto& results = batch.results();
        ASSERT_EQ(results.size(), rays.size());
        int hits = 0;
        for (size_t k = 0; k < rays.size(); ++k) {
            RaycastHit single;
            bool got = Physics::Raycast(rays[k].from, rays[k].direction, single, rays[k].distance,
                                        c.mask, c.q);
            ASSERT_EQ(got, static_cast<bool>(results[k].collider)) << "ray " << k;
            if (!got) continue;
            ++hits;
            EXPECT_EQ(results[k].collider.get(), single.collider.get()) << "ray " << k;
            EXPECT_EQ(results[k].distance, single.distance) << "ray " << k;
            EXPECT_EQ(results[k].point, single.point) << "ray " << k;
            EXPECT_EQ(results[k].normal, single.normal) << "ray " << k;
        }
        EXPECT_GT(hits, 40);  // the yard is dense enough to test something
        EXPECT_LT(hits, static_cast<int>(rays.size()));
    }
}

TEST(RaycastBatch, SeveralHitsPerRayNearestFirstMatchRaycastAll) {
    World w;
    Yard(w);
    auto rays = Fan({0, 0, 0}, 30, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    const int maxHits = 3;
    RaycastBatch batch;
    batch.Schedule(rays, maxHits);
    const auto& results = batch.results();
    ASSERT_EQ(results.size(), rays.size() * maxHits);
    int deep = 0;
    for (size_t k = 0; k < rays.size(); ++k) {
        auto all = Physics::RaycastAll(rays[k].from, rays[k].direction, 30, Physics::kAllLayers,
                                       QueryTriggerInteraction::Collide);
        for (size_t i = 0; i < static_cast<size_t>(maxHits); ++i) {
            const RaycastHit& r = results[k * maxHits + i];
            if (i >= all.size()) {
                EXPECT_FALSE(r.collider) << "ray " << k << " slot " << i;
                continue;
            }
            EXPECT_EQ(r.collider.get(), all[i].collider.get()) << "ray " << k << " slot " << i;
            EXPECT_EQ(r.distance, all[i].distance);
            if (i > 0) {
                EXPECT_GE(r.distance, results[k * maxHits + i - 1].distance);
            }
        }
        if (all.size() >= 2) ++deep;
    }
    EXPECT_GT(deep, 5);
}

TEST(RaycastBatch, SeesTheCollidersAsTheyWereWhenScheduled) {
    World w;
    BoxCollider* wall = Box(w, "Wall", {0, 0, 5}, {4, 4, 1});
    RaycastCommand ray;
    ray.direction = {0, 0, 1};
    ray.distance = 20;
    RaycastBatch batch;
    batch.Schedule({ray});
    // Moved and even destroyed while the worker runs: the batch is untouched.
    wall->transform()->SetPosition({0, 0, 10});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20));
    const auto& r = batch.results();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0].distance, 4.5f, 1e-4f);
    EXPECT_EQ(r[0].collider.get(), wall);
    w.Destroy(wall->gameObject());
    w.Step(0.02f);
    // The handle in the result reads empty once the collider is gone.
    EXPECT_FALSE(r[0].collider);
}

TEST(RaycastBatch, ManyBatchesInFlightAndABatchDroppedWhileRunning) {
    World w;
    Yard(w);
    auto rays = Fan({0, 0, 0}, 25, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    std::vector<RaycastBatch> batches(6);
    for (auto& b : batches) b.Schedule(rays);
    {
        RaycastBatch dropped;
        dropped.Schedule(rays);
    }  // waits for its rays rather than leaving the worker a dead buffer
    for (auto& b : batches) b.Complete();
    for (size_t i = 1; i < batches.size(); ++i)
        for (size_t k = 0; k < rays.size(); ++k)
            EXPECT_EQ(batches[i].results()[k].collider.get(),
                      batches[0].results()[k].collider.get());
    RaycastBatch none;
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_TRUE(none.results().empty());
}
