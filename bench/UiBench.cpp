// The interface's costs on the frame: hit testing a full screen of
// elements, a tap routed to a button, tweens evaluated each frame, and text
// markup parsed once and read back every frame. Each prints its figure.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// 20 panels of 50 buttons with a label each: 2,000 graphics on one canvas,
// more than any screen of the game shows.
struct BusyScreen {
    World world;
    EventSystem* events;
    int clicks = 0;
    BusyScreen() {
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<InputReceiver>();
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = world.CreateObject("Panel", canvas->transform());
            auto* prt = panel->AddComponent<RectTransform>();
            prt->anchorMin = {0, 0};
            prt->anchorMax = {1, 1};
            prt->sizeDelta = {0, 0};
            for (int b = 0; b < 50; ++b) {
                GameObject* go = world.CreateObject("Button", panel->transform());
                auto* rt = go->AddComponent<RectTransform>();
                rt->anchorMin = rt->anchorMax = {0, 0};
                rt->pivot = {0, 0};
                rt->anchoredPosition = {static_cast<float>(b % 10) * 190,
                                        static_cast<float>(b / 10) * 200};
                rt->sizeDelta = {180, 190};
                go->AddComponent<Image>();
                go->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
                GameObject* label = world.CreateObject("Label", go->transform());
                auto* lrt = label->AddComponent<RectTransform>();
                lrt->anchorMin = {0, 0};
                lrt->anchorMax = {1, 1};
                lrt->sizeDelta = {0, 0};
                label->AddComponent<Text>()->text = "Button";
            }
        }
        world.Step(1 / 60.0f);
    }
};

}  // namespace

// Everything under one point of a screen with 2,000 graphics.
static void BM_HitTestBusyScreen(benchmark::State& state) {
    BusyScreen s;
    std::vector<UISystem::Hit> hits;
    auto& ui = s.world.GetSystem<UISystem>();
    for (auto _ : state) {
        ui.RaycastAll({1000, 500}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["s_per_hit_test"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HitTestBusyScreen)->Unit(benchmark::kMicrosecond);

// A whole tap (press and release) routed to one of those buttons.
static void BM_TapOnBusyScreen(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) {
        s.events->PointerDown({1000, 500});
        s.events->PointerUp({1000, 500});
    }
    benchmark::DoNotOptimize(s.clicks);
    state.counters["s_per_tap"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapOnBusyScreen)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 endless yo-yo scale tweens running.
static void BM_Frame1kTweens(benchmark::State& state) {
    World w;
    auto& ts = w.GetSystem<TweenSystem>();
    for (int i = 0; i < 1000; ++i)
        ts.Scale(w.CreateObject("Icon")->transform(), 1.5f, 2)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    w.Step(1 / 60.0f);
    for (auto _ : state) w.Step(1 / 60.0f);
    state.counters["s_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1kTweens)->Unit(benchmark::kMicrosecond);

// A desk prompt with colour markup: parsed once, then read every frame.
static void BM_MarkupReadEachFrame(benchmark::State& state) {
    World w;
    auto* t = w.CreateObject("Tooltip")->AddComponent<Text>();
    t->text =
        "Press <color=yellow>E</color> to take the <color=#FF8800>approved</color> stamp, "
        "<color=red>Q</color> to drop it.";
    for (auto _ : state) benchmark::DoNotOptimize(t->runs().data());
    state.counters["s_per_read"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkupReadEachFrame);

static void BM_MarkupParse(benchmark::State& state) {
    const std::string s =
        "Press <color=yellow>E</color> to take the <color=#FF8800>approved</color> stamp, "
        "<color=red>Q</color> to drop it.";
    for (auto _ : state) benchmark::DoNotOptimize(TextMarkup::Parse(s, Color::White()));
    state.counters["s_per_parse"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkupParse);
