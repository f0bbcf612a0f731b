// Frame cost of many updating objects, and scheduling and firing many timed
// invocations. Each prints the figure it exists for as a counter.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace eng;

namespace {
class Spinner : public Behaviour {
    ENG_COMPONENT(Spinner)
public:
    float angle = 0;
    int fired = 0;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
    void Fire() { ++fired; }
    static void Reflect(ComponentBuilder<Spinner>& b) {
        b.Field("angle", &Spinner::angle).Method("Fire", &Spinner::Fire);
    }
};
ENG_REGISTER(Spinner)
}  // namespace

// One frame of 10,000 objects with one updating component each.
static void BM_Frame10kObjects(benchmark::State& state) {
    World w;
    for (int i = 0; i < 10000; ++i) w.CreateObject("o")->AddComponent<Spinner>();
    w.Step(1 / 60.0f);
    for (auto _ : state) w.Step(1 / 60.0f);
    state.counters["s_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame10kObjects)->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 timed invocations and running the frame that fires them.
static void BM_Invoke10k(benchmark::State& state) {
    World w;
    std::vector<Spinner*> s;
    for (int i = 0; i < 100; ++i) s.push_back(w.CreateObject("o")->AddComponent<Spinner>());
    w.Step(1 / 60.0f);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) s[static_cast<size_t>(i % 100)]->Invoke("Fire", 0.0f);
        w.Step(1 / 60.0f);
    }
    benchmark::DoNotOptimize(s[0]->fired);
}
BENCHMARK(BM_Invoke10k)->Unit(benchmark::kMillisecond);

// The floor under BM_Frame10kObjects: the same objects' Update called
// straight from a list, with none of the frame's bookkeeping.
static void BM_BareUpdates10k(benchmark::State& state) {
    World w;
    std::vector<Component*> cs;
    for (int i = 0; i < 10000; ++i) cs.push_back(w.CreateObject("o")->AddComponent<Spinner>());
    w.Step(1 / 60.0f);
    for (auto _ : state) {
        for (Component* c : cs) c->Update();
        benchmark::ClobberMemory();
    }
    state.counters["s_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareUpdates10k)->Unit(benchmark::kMicrosecond);
