// What drawing the interface costs the CPU each frame: a typical screen of
// 100 elements (panels, buttons with their state tints, bars, a radial
// timer) and 20 texts in the game's languages, some changing every frame.
// The geometry is built as the renderer builds it, without a GL context, so
// the figure is the engine's own work and not the software GL driver's.
// Each prints its figure.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneScan.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

const char* kLines[] = {"Press E to take the stamp.",         "按E取印章。",
                        "Нажмите E, чтобы купить лекарство",  "Presiona E para comprar medicina",
                        "Drücke E, um Medikamente zu kaufen", "Pressione E para comprar remédio",
                        "Appuyez sur E pour acheter",         "İlaç almak için E'ye basın",
                        "<color=yellow>25</color> grevne",    "Day <color=#FF8080>3</color>"};

// 100 elements with 20 texts on a 1920 x 1080 screen scaled from a phone's.
struct TypicalScreen {
    World world;
    std::vector<Text*> texts;
    SceneScan scan;
    UiRenderer ui;

    TypicalScreen() {
        Screen::SetSize(1920, 1080);
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        int made = 0;
        for (int p = 0; p < 5; ++p) {
            GameObject* panel = Element(canvas, {static_cast<float>(p) * 250, 100, 240, 500});
            panel->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
            panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
            ++made;
            for (int b = 0; b < 15; ++b) {
                GameObject* btn = Element(panel, {10, static_cast<float>(b) * 32, 220, 28});
                btn->AddComponent<Image>()->color = {0.3f, 0.4f, 0.5f, 1};
                if (b % 2) btn->AddComponent<Button>();
                ++made;
                if (b < 4) {
                    auto* t = Element(btn, {4, 0, 212, 28})->AddComponent<Text>();
                    t->text = kLines[(p * 4 + b) % 10];
                    t->fontSize = 16;
                    t->alignment = TextAnchor::MiddleLeft;
                    texts.push_back(t);
                    ++made;
                }
            }
        }
        while (made < 100) {
            auto* bar =
                Element(canvas, {static_cast<float>(made) * 10, 20, 8, 40})->AddComponent<Image>();
            bar->type = ImageType::Filled;
            bar->fillMethod = made % 2 ? FillMethod::Vertical : FillMethod::Radial360;
            bar->fillAmount = 0.6f;
            ++made;
        }
        world.Step(1 / 60.0f);
    }

    GameObject* Element(GameObject* parent, Rect r) {
        GameObject* go = world.CreateObject("Element", parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return go;
    }

    void Frame() {
        scan.Collect(world);
        ui.Build(scan.canvases, scan.texts, {}, nullptr, 1920, 1080);
    }
};

void BM_InterfaceFrame(benchmark::State& state) {
    TypicalScreen s;
    s.Frame();  // glyphs rendered into the atlas once, as on the first frame shown
    for (auto _ : state) {
        s.Frame();
        benchmark::DoNotOptimize(s.ui.batch().vertices(UiPass::Screen).data());
    }
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["triangles"] = s.ui.stats().triangles;
    state.counters["draw_batches"] =
        static_cast<double>(s.ui.batch().commands(UiPass::Screen).size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

// The same screen with two texts changing every frame (a countdown, the money).
void BM_InterfaceFrameChangingTexts(benchmark::State& state) {
    TypicalScreen s;
    s.Frame();
    int n = 0;
    for (auto _ : state) {
        s.texts[0]->text = "Reward in " + std::to_string(n % 7) + " s";
        s.texts[1]->text = std::to_string(100 + n % 50) + " grevne";
        ++n;
        s.Frame();
        benchmark::DoNotOptimize(s.ui.batch().vertices(UiPass::Screen).data());
    }
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InterfaceFrameChangingTexts)->Unit(benchmark::kMicrosecond);

// Laying out one paragraph from scratch: what a text costs the frame it changes.
void BM_TextLayoutParagraph(benchmark::State& state) {
    FontLibrary* fonts = FontLibrary::Shared();
    if (!fonts) {
        state.SkipWithError("no fonts");
        return;
    }
    const std::vector<TextMarkup::Run> runs = {
        {"Appuyez sur E pour acheter des médicaments. 按E购买药物。 Нажмите E, чтобы купить "
         "лекарство.",
         Color::White()}};
    TextLayout layout;
    for (auto _ : state) {
        layout.Build(*fonts, runs, {24, 500, 0, TextAnchor::UpperLeft, true});
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["s_per_layout"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

// Finding what to draw in a town-sized world: 2,000 shapes in 200 groups,
// a tenth of the groups switched off, and the typical screen's canvas.
void BM_SceneScanTown(benchmark::State& state) {
    TypicalScreen s;
    for (int g = 0; g < 200; ++g) {
        GameObject* group = s.world.CreateObject("Group");
        for (int i = 0; i < 10; ++i)
            s.world.CreateObject("Shape", group->transform())->AddComponent<MeshRenderer>();
        if (g % 10 == 0) group->SetActive(false);
    }
    s.world.Step(1 / 60.0f);
    for (auto _ : state) {
        s.scan.Collect(s.world);
        benchmark::DoNotOptimize(s.scan.meshes.data());
    }
    state.counters["s_per_scan"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["meshes"] = static_cast<double>(s.scan.meshes.size());
}
BENCHMARK(BM_SceneScanTown)->Unit(benchmark::kMicrosecond);

}  // namespace
