// A frame of the game as the player waits for it, at 1280 x 720: the start
// scene, and the test booth seen from the desk with a citizen's papers on
// it. Each frame steps the world by 1/60 s, draws it with the graphics
// settings the game would choose for this GL driver, and waits until the
// driver has drawn it (glFinish): a software driver draws nothing before
// that, so a swap alone would time only the queueing of commands.
//
// Printed: p50_ms and p95_ms of the whole frame, and the CPU time the game's
// own thread spends in the update (update_cpu_ms) and in the drawing calls
// (draw_cpu_ms), both medians, and the median CPU time of all the process's
// threads a frame (all_cpu_ms: the software driver's drawing threads
// included), which other programs loading the machine change far less than
// the wall-clock figures; and the share of frames that drew the sun's shadow
// map again (shadow_redraws). Run it the way the README says, with
// LP_NUM_THREADS=2 for the figures that matter on a machine without a GPU.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/GraphicsTuner.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"

using namespace eng;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// All the process's threads: the software driver's drawing threads too.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Where the frame is drawn, the world it shows and how many frames to skip
// before timing (loading, the first uploads, a citizen walking up).
struct FrameScene {
    DesktopWindow window;
    World world;
    Renderer renderer;
    GraphicsSettings graphics;  // as chosen for the driver, before any setting asked by name
    std::string error;

    bool Open(const std::string& scene) {
        if (!window.OpenOffscreen(kWidth, kHeight, error)) return false;
        if (!FontLibrary::Shared(&error)) return false;
        Screen::SetSize(kWidth, kHeight);
        auto& scenes = world.GetSystem<SceneManager>();
        if (!scenes.LoadList(error)) return false;
        const SceneInfo* s = scenes.Find(scene);
        if (!s) {
            error = "no scene " + scene;
            return false;
        }
        if (!scenes.LoadNow(*s, error)) return false;
        const std::string gl = GraphicsSettings::RendererName();
        GraphicsSettings g = GraphicsSettings::ForRenderer(gl);
        if (const char* q = std::getenv("DODO_BENCH_QUALITY"))
            g = GraphicsSettings::ForQuality(std::string(q) == "high");
        g.ApplyTo(renderer);
        graphics = g;
        // Each setting alone, for comparing what it costs.
        if (const char* x = std::getenv("DODO_BENCH_SHADOWS")) {
            const auto q = GraphicsSettings::ParseShadows(x).value_or(g.shadows);
            renderer.settings.shadows = q != ShadowQuality::Off;
            renderer.settings.shadowResolution = q == ShadowQuality::High ? 2048 : 1024;
            renderer.settings.softShadows = q == ShadowQuality::High;
        }
        if (const char* x = std::getenv("DODO_BENCH_EDGES")) {
            const std::string e = x;
            renderer.settings.edges = e == "msaa"     ? Renderer::Edges::Multisample
                                      : e == "filter" ? Renderer::Edges::PostFilter
                                                      : Renderer::Edges::Off;
        }
        if (const char* x = std::getenv("DODO_BENCH_SCALE"))
            renderer.settings.renderScale = static_cast<float>(std::atof(x));
        return true;
    }

    void Frame() {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world, kWidth, kHeight);
    }
};

// `script` (console commands) brings the scene to the moment measured.
// `scale` above 0 draws at that render scale; 0 tunes it as a first start
// on this driver would.
void RunFrames(benchmark::State& state, const std::string& scene, const std::string& script,
               float scale = 0) {
    Prefs::Install(Store::InMemory());
    FrameScene s;
    if (!s.Open(scene)) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    std::ostringstream out, err;
    Console console(
        s.world, [&s] { s.Frame(); }, 1.0f / 60.0f, out, err);
    if (console.RunScript(script, "bench") != 0) {
        state.SkipWithError(("the scene could not be set up: " + err.str()).c_str());
        return;
    }
    glFinish();
    if (scale > 0) s.renderer.settings.renderScale = scale;
    // The render scale the game's first start would choose on this machine,
    // from drawn frames (unless a setting was asked for by name).
    if (GraphicsSettings::IsSoftware(GraphicsSettings::RendererName()) && scale <= 0 &&
        !std::getenv("DODO_BENCH_QUALITY") && !std::getenv("DODO_BENCH_SCALE")) {
        GraphicsTuner tuner(s.graphics);
        while (!tuner.settled()) {
            const auto t0 = std::chrono::steady_clock::now();
            s.Frame();
            glFinish();
            const auto ms =
                std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0);
            if (tuner.AddFrame(ms.count())) tuner.settings().ApplyTo(s.renderer);
        }
    }
    std::vector<double> frame, update, draw, all;
    int shadowPasses = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double p0 = ProcessCpuMs();
        const double c0 = ThreadCpuMs();
        s.world.Step(1.0f / 60.0f);
        const double c1 = ThreadCpuMs();
        s.renderer.Draw(s.world, kWidth, kHeight);
        const double c2 = ThreadCpuMs();
        shadowPasses += s.renderer.stats().shadowPasses;
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        all.push_back(ProcessCpuMs() - p0);
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        frame.push_back(ms);
        update.push_back(c1 - c0);
        draw.push_back(c2 - c1);
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["p50_ms"] = Percentile(frame, 0.5);
    state.counters["p95_ms"] = Percentile(frame, 0.95);
    state.counters["update_cpu_ms"] = Percentile(update, 0.5);
    state.counters["draw_cpu_ms"] = Percentile(draw, 0.5);
    state.counters["all_cpu_ms"] = Percentile(all, 0.5);
    state.counters["render_scale"] = s.renderer.settings.renderScale;
    // 0 no smoothing, 1 multisampling, 2 the filter; the shadows' taps.
    state.counters["edges"] = static_cast<double>(s.renderer.settings.edges);
    state.counters["shadow_taps"] = !s.renderer.settings.shadows      ? 0
                                    : s.renderer.settings.softShadows ? 4
                                                                      : 1;
    // The share of frames that drew the sun's shadow map (a still scene keeps its map).
    state.counters["shadow_redraws"] =
        frame.empty() ? 0 : static_cast<double>(shadowPasses) / static_cast<double>(frame.size());
    state.SetLabel(GraphicsSettings::RendererName());
    Prefs::Close();
}

void BM_FrameStart(benchmark::State& state) {
    RunFrames(state, "Start", "frames 30\n");
}
BENCHMARK(BM_FrameStart)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

// The officer at the desk with the first citizen's papers laid out: he walks
// up to the desk and sits down, as a player does, and calls Ana.
void BM_FrameBoothAtDesk(benchmark::State& state) {
    RunFrames(state, "TestBooth",
              "frames 2\n"
              "axis Vertical 1\nwait 1\naxis Vertical 0\nlookat Booth/Desk/Top\nframes 1\n"
              "press keye\nwait 3.2\n"
              "set Booth/Manager:ImmigrantManager.section1_immigrants [\"Queue/Ana\"]\n"
              "call Booth/Manager:ImmigrantManager.Next\n"
              "wait 8\n");
}
BENCHMARK(BM_FrameBoothAtDesk)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

// The game scene as a player meets it on the first day, each view brought
// about by its script in bench/views (bench/window-frames.sh runs the same
// ones in a real window): the officer walking up the booth and turning to
// look round, seated at the desk with a citizen at the window and the
// passport in his hand, and the computer's screen.
std::string GameView(const std::string& view) {
    std::ifstream f(std::string(DODUDUDUR_SOURCE_DIR) + "/bench/views/" + view + ".txt");
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

// `scale` 0: as the first start tunes it on this driver; else that scale.
void BM_FrameGame(benchmark::State& state, const char* view, float scale) {
    const std::string script = GameView(view);
    if (script.empty()) return state.SkipWithError(("no bench/views/" + std::string(view)).c_str());
    RunFrames(state, "Main", script, scale);
}
BENCHMARK_CAPTURE(BM_FrameGame, walking_tuned, "walking", 0.0f)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameGame, walking_scale1, "walking", 1.0f)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameGame, desk_tuned, "desk", 0.0f)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameGame, desk_scale1, "desk", 1.0f)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameGame, computer_tuned, "computer", 0.0f)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameGame, computer_scale1, "computer", 1.0f)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

// The start scene and the menu at full size.
void BM_FrameShell(benchmark::State& state, const char* scene) {
    RunFrames(state, scene, "frames 30\n", 1.0f);
}
BENCHMARK_CAPTURE(BM_FrameShell, start_scale1, "Start")
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameShell, menu_scale1, "Menu")
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
