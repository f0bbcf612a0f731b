// One frame of 1,000 animated citizens: each plays a looping walk that moves
// a child, turns another and fires a step event, with a bool checked for the
// transition out every frame. The figure is the cost per animator per frame.

#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

class StepCounter : public Behaviour {
    ENG_COMPONENT(StepCounter)
public:
    int steps = 0;
    void Step() { ++steps; }
    static void Reflect(ComponentBuilder<StepCounter>& b) { b.Method("Step", &StepCounter::Step); }
};
ENG_REGISTER(StepCounter)

const char* kWalker = R"({
  "parameters": [{"name": "walk", "type": "bool", "default": true}],
  "defaultState": "Walk",
  "states": [
    {"name": "Idle", "transitions": [{"to": "Walk", "when": ["walk"]}]},
    {"name": "Walk", "loop": true, "clip": {"length": 0.5, "curves": [
      {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.25, 0.1], [0.5, 0]]},
      {"path": "Head", "property": "rotation", "keys": [[0, [0, -5, 0]], [0.25, [0, 5, 0]], [0.5, [0, -5, 0]]]},
      {"path": "Hand", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1.1, 1.1, 1.1]]]}],
      "events": [{"time": 0.25, "function": "Step"}]},
     "transitions": [{"to": "Idle", "when": ["!walk"], "duration": 0.2}]}]})";

}  // namespace

static void BM_Animators1000(benchmark::State& state) {
    World w;
    std::string err;
    std::shared_ptr<const AnimatorController> c = AnimatorController::Parse(kWalker, "walker", err);
    if (!c) {
        state.SkipWithError(err.c_str());
        return;
    }
    constexpr int kCount = 1000;
    for (int i = 0; i < kCount; ++i) {
        GameObject* g = w.CreateObject("Citizen");
        for (const char* part : {"Body", "Head", "Hand"}) w.CreateObject(part, g->transform());
        g->AddComponent<StepCounter>();
        g->AddComponent<Animator>()->controller = c;
    }
    w.Step(1 / 60.0f);
    for (auto _ : state) w.Step(1 / 60.0f);
    state.counters["s_per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animators1000)->Unit(benchmark::kMicrosecond);
