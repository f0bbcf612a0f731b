// Loading a scene file of 2,000 objects: parsing, building, resolving the
// handles between them and waking them.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/Json.h"
#include "engine/core/World.h"

using namespace eng;

// One root with n children, laid out in rows of 50: house 123 stands at x 23, z 2.
static std::string MakeScene(int n) {
    std::string s = R"({"objects": [{"name": "Town", "children": [)";
    for (int i = 0; i < n; ++i) {
        // The comma goes before each house but the first, because JSON allows none after the last.
        if (i) s += ",";
        s +=
            R"({"name": "House)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(i % 50) + ", 0, " + std::to_string(i / 50) +
            R"(], "rotation": [0, 90, 0], "components": [{"type": "MeshRenderer", "shape": "box", "color": "#A08060"}, {"type": "Light", "lightType": "point"}]})";
    }
    s += "]}]}";
    return s;
}

static void BM_LoadScene2000(benchmark::State& state) {
    const std::string text = MakeScene(2000);
    World w;
    for (auto _ : state) {
        // Declared inside the loop, so each pass parses into an empty Value, and destroying it
        // counts in the time.
        Value v;
        std::string err;
        // Loading runs only if parsing succeeded, so err holds the message of the step that
        // failed.
        if (!ParseJson(text, v, err) || !ContentLoader::LoadSceneValue(w, v, "bench", err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        // Unloading is not timed, but it must happen each pass, or the world would grow by another
        // town every time.
        state.PauseTiming();
        w.UnloadSceneObjects();
        state.ResumeTiming();
    }
    // The 2,000 houses and their parent, Town.
    state.counters["objects"] = 2001;
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

// The parsing part of that load alone: the scene file's text into Values.
static void BM_ParseScene2000(benchmark::State& state) {
    const std::string text = MakeScene(2000);
    for (auto _ : state) {
        Value v;
        std::string err;
        if (!ParseJson(text, v, err)) {
            // After SkipWithError the loop has to be left by hand.
            state.SkipWithError(err.c_str());
            break;
        }
        benchmark::DoNotOptimize(v);
    }
    // Text bytes parsed over all passes, divided by the measured time.
    state.counters["bytes_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * text.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseScene2000)->Unit(benchmark::kMillisecond);
