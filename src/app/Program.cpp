#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/FrameCapture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// One run of the game: the world and, on the desktop, its window.
class Game {
public:
    explicit Game(const Options& o) : o_(o) {}

    int Run() {
        world_.log().echo = !o_.headless;
        world_.random().Seed(
            o_.seed ? *o_.seed
                    : static_cast<uint64_t>(
                          std::chrono::steady_clock::now().time_since_epoch().count()));
        std::string script;
        if (o_.script && !ReadScript(*o_.script, script)) return 2;
        if (!o_.headless && !OpenWindow()) return 1;
        capture_ = std::make_unique<FrameCapture>(world_, renderer_.get());
        eng::ScreenCapture::SetSource(capture_.get());
        struct Unregister {
            ~Unregister() { eng::ScreenCapture::SetSource(nullptr); }
        } unregister;
        if (int code = EnterFirstScene(); code != 0) return code;

        int code = 0;
        if (o_.script) {
            eng::Console console(
                world_, [this] { StepFrame(); }, kHeadlessFrame, std::cout, std::cerr);
            code = console.RunScript(script, *o_.script);
            if (code != 0 || world_.quitRequested()) return code;
            if (o_.headless && !o_.frames) return code;
        }
        for (int64_t f = 0; !o_.frames || f < *o_.frames; ++f) {
            if (!StepFrame() || world_.quitRequested()) break;
        }
        return code != 0 ? code : world_.exitCode();
    }

private:
    bool ReadScript(const std::string& path, std::string& text) {
        std::ifstream f(path, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "dodududur: can't read the script %s\n\n%s", path.c_str(),
                         UsageText().c_str());
            return false;
        }
        std::ostringstream ss;
        ss << f.rdbuf();
        text = ss.str();
        return true;
    }

    bool OpenWindow() {
        window_ = std::make_unique<eng::DesktopWindow>();
        std::string error;
        if (!window_->Open("Dodududur", 1280, 720, error)) {
            std::fprintf(stderr, "dodududur: can't open the game window (%s); try --headless\n",
                         error.c_str());
            return false;
        }
        renderer_ = std::make_unique<eng::Renderer>();
        world_.GetSystem<eng::AudioSystem>().UseDeviceOutput();
        last_ = std::chrono::steady_clock::now();
        return true;
    }

    int EnterFirstScene() {
        auto& scenes = world_.GetSystem<eng::SceneManager>();
        std::string err;
        if (!scenes.LoadList(err)) {
            std::fprintf(stderr, "dodududur: the scene list can't be read: %s\n", err.c_str());
            return 1;
        }
        const eng::SceneInfo* first = o_.scene ? scenes.Find(*o_.scene) : scenes.Find(0);
        if (!first) {
            if (!o_.scene) return 0;
            std::fprintf(stderr, "dodududur: there is no scene '%s'\n\n%s", o_.scene->c_str(),
                         UsageText().c_str());
            return 2;
        }
        if (!scenes.LoadNow(*first, err)) {
            std::fprintf(stderr, "dodududur: scene %s can't be loaded:\n%s", first->name.c_str(),
                         err.c_str());
            return 1;
        }
        return 0;
    }

    // One frame: fixed 1/60 s headless, real time on the desktop. False once
    // the player has closed the window.
    bool StepFrame() {
        if (!window_) {
            world_.Step(kHeadlessFrame);
            return true;
        }
        if (!window_->PumpEvents()) return false;
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        world_.Step(dt);
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        eng::Screen::SetSize(w, h);
        renderer_->Draw(world_, w, h);
        window_->Present();
        return true;
    }

    const Options& o_;
    eng::World world_;
    std::unique_ptr<eng::DesktopWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<FrameCapture> capture_;
    std::chrono::steady_clock::time_point last_;
};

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
    std::string err;
    if (!eng::Prefs::OpenForProgram(o.store, err)) {
        std::fprintf(stderr, "dodududur: can't open the saved game: %s\n", err.c_str());
        return 1;
    }
    int code = 0;
    {
        Game game(o);
        code = game.Run();
    }
    eng::Prefs::Close();  // the last writes reach the disk
    return code;
}

}  // namespace app
