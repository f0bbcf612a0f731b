#include "app/Program.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunHeadless(eng::World& world, const Options& o) {
    for (int64_t f = 0; !o.frames || f < *o.frames; ++f) {
        world.Step(kHeadlessFrame);
        if (world.quitRequested()) break;
    }
    return world.exitCode();
}

int RunDesktop(eng::World& world, const Options& o) {
    eng::DesktopWindow window;
    std::string error;
    if (!window.Open("Dodududur", 1280, 720, error)) {
        std::fprintf(stderr, "dodududur: can't open the game window (%s); try --headless\n",
                     error.c_str());
        return 1;
    }
    // Sound goes to the device; with none the game runs silent after one warning.
    world.GetSystem<eng::AudioSystem>().UseDeviceOutput();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int64_t f = 0; !o.frames || f < *o.frames; ++f) {
        if (!window.PumpEvents()) break;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        glViewport(0, 0, w, h);
        glClearColor(0.42f, 0.55f, 0.68f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.Present();
        if (world.quitRequested()) break;
    }
    return world.exitCode();
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dodududur: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("dodududur %s\n", DODUDUDUR_VERSION);
        return 0;
    }

    eng::World world;
    world.log().echo = !o.headless;
    world.random().Seed(o.seed ? *o.seed
                               : static_cast<uint64_t>(
                                     std::chrono::steady_clock::now().time_since_epoch().count()));
    return o.headless ? RunHeadless(world, o) : RunDesktop(world, o);
}

}  // namespace app
