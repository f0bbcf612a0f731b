// Physics costs the game pays every frame: single rays against a town's worth
// of colliders, a blast's batch of rays on the worker, a hundred bodies in
// one fixed step, and the walking officer's move. Each prints its figure.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastBatch.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {
// 500 colliders scattered over a 100 x 100 m yard: crates, posts and balls.
void Town(World& w, RandomSource& rnd) {
    for (int i = 0; i < 500; ++i) {
        GameObject* g = w.CreateObject("Prop");
        g->transform()->SetPosition(
            {rnd.Range(-50.0f, 50.0f), rnd.Range(0.0f, 4.0f), rnd.Range(-50.0f, 50.0f)});
        g->transform()->SetEulerAngles({0, rnd.Range(0.0f, 360.0f), 0});
        switch (i % 3) {
            case 0:
                g->AddComponent<BoxCollider>()->size = {
                    rnd.Range(0.5f, 4.0f), rnd.Range(0.5f, 3.0f), rnd.Range(0.5f, 4.0f)};
                break;
            case 1:
                g->AddComponent<SphereCollider>()->radius = rnd.Range(0.3f, 1.5f);
                break;
            default: {
                auto* c = g->AddComponent<CapsuleCollider>();
                c->radius = rnd.Range(0.2f, 0.6f);
                c->height = rnd.Range(1.5f, 4.0f);
            }
        }
    }
}

struct RaySet {
    std::vector<Vec3> from, dir;
    explicit RaySet(RandomSource& rnd, int n) {
        for (int i = 0; i < n; ++i) {
            from.push_back({rnd.Range(-50.0f, 50.0f), 1.6f, rnd.Range(-50.0f, 50.0f)});
            Vec3 d = rnd.OnUnitSphere();
            d.y *= 0.2f;  // mostly level, as the officer looks
            dir.push_back(d.Normalized());
        }
    }
};
}  // namespace

// One ray of 30 m (the scope's reach is 100, the desk's 3) per call.
static void BM_Raycast500Colliders(benchmark::State& state) {
    World w;
    RandomSource rnd(3);
    Town(w, rnd);
    RaySet rays(rnd, 1024);
    w.Step(0.02f);
    size_t i = 0;
    int hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += Physics::Raycast(rays.from[i], rays.dir[i], hit, 30) ? 1 : 0;
        i = (i + 1) & 1023;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Raycast500Colliders);

// A batch scheduled on the worker and waited for, in real time (the main
// thread sleeps meanwhile): 64 rays with one hit each, and a blast's 625 rays
// with two hits each.
static void BM_RaycastBatch(benchmark::State& state) {
    World w;
    RandomSource rnd(5);
    Town(w, rnd);
    w.Step(0.02f);
    std::vector<RaycastCommand> cmds;
    const int rays = static_cast<int>(state.range(0));
    const int maxHits = static_cast<int>(state.range(1));
    for (int i = 0; i < rays; ++i) {
        RaycastCommand c;
        c.from = {0, 1, 0};
        c.direction = rnd.OnUnitSphere();
        c.distance = 30;
        cmds.push_back(c);
    }
    RaycastBatch batch;
    for (auto _ : state) {
        batch.Schedule(w, cmds, maxHits);
        batch.Complete();
        benchmark::DoNotOptimize(batch.results().data());
    }
    state.counters["s_per_batch"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastBatch)
    ->Args({64, 1})
    ->Args({625, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// 100 bodies tumbling into a walled pit, one 50 Hz step per iteration. They
// are thrown in again every 100 steps, so they never all fall asleep.
static void BM_Step100Bodies(benchmark::State& state) {
    World w;
    auto wall = [&](Vec3 p, Vec3 s) {
        GameObject* g = w.CreateObject("Wall");
        g->transform()->SetPosition(p);
        g->AddComponent<BoxCollider>()->size = s;
    };
    wall({0, -0.5f, 0}, {12, 1, 12});
    wall({6, 2, 0}, {0.5f, 5, 12});
    wall({-6, 2, 0}, {0.5f, 5, 12});
    wall({0, 2, 6}, {12, 5, 0.5f});
    wall({0, 2, -6}, {12, 5, 0.5f});
    RandomSource rnd(11);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 100; ++i) {
        GameObject* g = w.CreateObject("Body");
        if (i % 2)
            g->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        else
            g->AddComponent<SphereCollider>()->radius = 0.3f;
        bodies.push_back(g->AddComponent<Rigidbody>());
    }
    auto drop = [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform()->SetPosition({static_cast<float>(i % 10) - 4.5f,
                                                 1.0f + static_cast<float>(i / 10) * 0.7f,
                                                 static_cast<float>(i % 7) - 3.0f});
            bodies[i]->SetVelocity(rnd.InsideUnitSphere() * 3.0f);
        }
    };
    drop();
    int n = 0;
    for (auto _ : state) {
        w.Step(0.02f);
        if (++n % 100 == 0) {
            state.PauseTiming();
            drop();
            state.ResumeTiming();
        }
    }
    state.counters["s_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Step100Bodies)->Unit(benchmark::kMicrosecond);

// The walking officer's move each fixed step, along a wall in the town.
static void BM_CharacterMove(benchmark::State& state) {
    World w;
    RandomSource rnd(3);
    Town(w, rnd);
    GameObject* floor = w.CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
    GameObject* g = w.CreateObject("Officer");
    g->transform()->SetPosition({0, 1, 0});
    auto* cc = g->AddComponent<CharacterController>();
    w.Step(0.02f);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        Vec3 dir{std::cos(t * 0.3f), 0, std::sin(t * 0.3f)};
        cc->Move((dir * 2.0f + Vec3{0, -2, 0}) * 0.02f);
    }
    state.counters["s_per_move"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);
