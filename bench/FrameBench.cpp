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
#include "engine/render/RenderScaleTuner.h"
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
void RunFrames(benchmark::State& state, const std::string& scene, const std::string& script) {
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
    // The render scale the game's first start would choose on this machine,
    // from drawn frames (unless a setting was asked for by name).
    if (GraphicsSettings::IsSoftware(GraphicsSettings::RendererName()) &&
        !std::getenv("DODO_BENCH_QUALITY") && !std::getenv("DODO_BENCH_SCALE")) {
        RenderScaleTuner tuner(s.renderer.settings.renderScale);
        while (!tuner.settled()) {
            const auto t0 = std::chrono::steady_clock::now();
            s.Frame();
            glFinish();
            const auto ms =
                std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0);
            if (tuner.AddFrame(ms.count())) s.renderer.settings.renderScale = tuner.scale();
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

}  // namespace
