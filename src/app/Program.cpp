#include "app/Program.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ConsoleOverlay.h"
#include "app/FrameCapture.h"
#include "app/PointerPlace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/DesktopOverlayPresenter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/GraphicsTuner.h"
#include "engine/render/Renderer.h"
#include "engine/render/SaveNotice.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/ui/TouchControls.h"
#include "shell/Language.h"
#include "shell/ServiceWords.h"
#include "shell/ShellAudio.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The first stop signal ends the game at the next frame, as a quit does, so
// the saved game gets its last writes. A second one means the player is not
// willing to wait (a frame is stuck, say): the game ends there and then.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int sig) {
    if (g_stopSignal) _exit(128 + sig);
    g_stopSignal = sig;
    static const char kSaid[] =
        "dodududur: stopping after this frame and saving the game (signal again to stop at "
        "once)\n";
    // write is safe in a signal handler, stdio is not.
    [[maybe_unused]] ssize_t n = write(2, kSaid, sizeof kSaid - 1);
}

// The usual exit code of a program stopped by a signal.
int SignalExitCode() {
    return g_stopSignal ? 128 + g_stopSignal : 0;
}

// The video driver SDL settled on when it draws where nobody sees (offscreen,
// dummy) and the player did not name it in SDL_VIDEODRIVER; else empty.
std::string UnseenVideoDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current) return {};
    const std::string driver = current;
    if (driver != "offscreen" && driver != "dummy") return {};
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked ? std::string() : driver;
}

// What the game is made of, read whole before any scene: the use rows (one
// a thing), the table of words, every scene, template and resource of the
// content, and the sound catalogue. One line a fault, naming the file, the
// object, the component and the field.
std::vector<std::string> ContentFaults() {
    std::vector<std::string> faults = shell::UseRowConflicts();
    for (const std::string& e : shell::Words::Game().errors()) faults.push_back(e);
    for (std::string& e : eng::CheckContent()) faults.push_back(std::move(e));
    for (std::string& e : shell::SoundCatalogueFaults()) faults.push_back(std::move(e));
    return faults;
}

// One run of the game: the world and, on the desktop, its window.
class Game {
public:
    explicit Game(const Options& o) : o_(o) {}

    int Run() {
        // The terminal gets the game's warnings and errors; --verbose, the whole log.
        world_.log().echo = !o_.headless || o_.verbose;
        world_.log().echoInfo = o_.verbose;
        world_.random().Seed(
            o_.seed ? *o_.seed
                    : static_cast<uint64_t>(
                          std::chrono::steady_clock::now().time_since_epoch().count()));
        std::string script;
        if (o_.script && !ReadScript(*o_.script, script)) return 2;
        if (!GameContentHolds()) return 1;
        if (!o_.headless && !OpenWindow()) return 1;
        if (o_.headless && !HeadlessKeys()) return 1;
        if (o_.headless && o_.size) eng::Screen::SetSize(o_.size->first, o_.size->second);
        capture_ = std::make_unique<FrameCapture>(world_, renderer_.get());
        // A headless run's screenshots are drawn with the settings a player
        // of this driver would have.
        capture_->SetConfigure([this](eng::Renderer& r) {
            const std::string gl = eng::GraphicsSettings::RendererName();
            ChooseGraphics(gl).ApplyTo(r);
        });
        eng::ScreenCapture::SetSource(capture_.get());
        struct Unregister {
            ~Unregister() {
                eng::ScreenCapture::SetSource(nullptr);
                eng::GraphicsSettings::SetApplier(nullptr);
            }
        } unregister;
        if (int code = EnterFirstScene(); code != 0) return code;

        int code = 0;
        if (o_.script) {
            eng::Console console(
                world_, [this] { StepFrame(); }, kHeadlessFrame, std::cout, std::cerr);
            console.UseDesktop(input_.get());
            code = console.RunScript(script, *o_.script);
            // A script cut short from outside has not passed.
            if (g_stopSignal) return SignalExitCode();
            if (frameLimitReached_ && code == 0) {
                // The script did not get to its end: it must not look passed.
                std::fprintf(stderr, "dodududur: %s:%d: --frames %lld ended the run here\n",
                             o_.script->c_str(), console.line(),
                             static_cast<long long>(*o_.frames));
                return 1;
            }
            if (code != 0 || world_.quitRequested()) return code;
            if (o_.headless && !o_.frames) return code;
        }
        while (StepFrame() && !world_.quitRequested()) {
        }
        if (g_stopSignal) return SignalExitCode();
        return code != 0 ? code : world_.exitCode();
    }

private:
    static bool GameContentHolds() {
        const std::vector<std::string> faults = ContentFaults();
        for (const std::string& f : faults) std::fprintf(stderr, "dodududur: %s\n", f.c_str());
        return faults.empty();
    }

    // A script is a file of at most Console::kMaxScriptBytes: never a folder,
    // nor a device that reads without end.
    bool ReadScript(const std::string& path, std::string& text) {
        constexpr size_t most = eng::Console::kMaxScriptBytes;
        std::string why;
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            why = "is a folder";
        } else if (std::ifstream f(path, std::ios::binary); !f) {
            why = "can't be read";
        } else {
            text.resize(most + 1);
            f.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<size_t>(f.gcount()));
            if (f.bad())
                why = "can't be read";
            else if (text.size() > most)
                why = "is larger than " + std::to_string(most >> 20) + " MB";
        }
        if (why.empty()) return true;
        std::fprintf(stderr, "dodududur: the script %s %s\n\n%s", path.c_str(), why.c_str(),
                     UsageText().c_str());
        return false;
    }

    // A headless run has the desktop's key table too, when the content has
    // one, so a script's keys and mouse do what a player's would; a table
    // that is there but faulty is refused as on the desktop.
    bool HeadlessKeys() {
        std::string error;
        const std::string table = eng::Assets::FullPath(eng::InputBindings::kContentPath, error);
        std::error_code ec;
        if (table.empty() || !std::filesystem::exists(table, ec)) return true;
        return UseKeyTable();
    }

    // The desktop's keyboard and mouse, through the key table; a table that
    // can't be used is said, naming its entry.
    bool UseKeyTable() {
        eng::InputBindings bindings;
        std::string error;
        if (!eng::InputBindings::Load(bindings, error)) {
            std::fprintf(stderr, "dodududur: the key table can't be used: %s\n", error.c_str());
            return false;
        }
        input_ = std::make_unique<eng::DesktopInput>(world_.GetSystem<eng::InputSystem>(),
                                                     std::move(bindings));
        return true;
    }

    // The desktop game: its window, its drawing, its keyboard and mouse, and
    // the services' overlays on screen. Anything missing is said plainly.
    bool OpenWindow() {
        std::string error;
        if (!eng::FontLibrary::Shared(&error)) {
            std::fprintf(stderr, "dodududur: %s\n", error.c_str());
            return false;
        }
        if (!UseKeyTable()) return false;
        // Nothing to show a window on, and no driver named: said at once,
        // before the display libraries try (and complain in their own words).
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
            !std::getenv("SDL_VIDEODRIVER")) {
            std::fprintf(stderr,
                         "dodududur: can't open the game window (no display: DISPLAY and "
                         "WAYLAND_DISPLAY are not set); without a display, run it with "
                         "--headless\n");
            return false;
        }
        window_ = std::make_unique<eng::DesktopWindow>();
        const auto [width, height] = o_.size.value_or(std::pair{1280, 720});
        if (!window_->Open("Dodududur", width, height, error)) {
            std::fprintf(stderr,
                         "dodududur: can't open the game window (%s); without a display, run "
                         "it with --headless\n",
                         error.c_str());
            return false;
        }
        // With no display SDL settles on a driver that draws unseen; a game
        // nobody can see is a window that did not open, unless asked for.
        if (const std::string unseen = UnseenVideoDriver(); !unseen.empty()) {
            std::fprintf(stderr,
                         "dodududur: can't open the game window (no display: only SDL's %s "
                         "driver started); without a display, run it with --headless\n",
                         unseen.c_str());
            window_.reset();
            return false;
        }
        if (auto modes = window_->DisplayModes(); !modes.empty())
            eng::Screen::SetResolutions(std::move(modes));
        // The keys and the mouse walk and act here; the touch controls come
        // back with the first finger on a touch screen.
        eng::TouchControls::SetShown(false);
        renderer_ = std::make_unique<eng::Renderer>();
        rendererName_ = eng::GraphicsSettings::RendererName();
        graphics_ = ChooseGraphics(rendererName_);
        if (o_.fullScreen)
            graphics_.window =
                *o_.fullScreen ? eng::WindowMode::FullScreen : eng::WindowMode::Windowed;
        fullScreen_ = false;
        ApplyGraphics(graphics_);
        // The options panel stores new settings and they take hold at once.
        eng::GraphicsSettings::SetApplier(
            [this](const eng::GraphicsSettings& g) { ApplyGraphics(g); });
        input_->onLook = [this](bool on) { window_->SetMouseLook(on); };

        auto presenter = std::make_unique<eng::DesktopOverlayPresenter>();
        presenter_ = presenter.get();
        presenter->SetWords(&shell::ServiceWord);
        eng::Services::UseDesktop(std::move(presenter), o_.showAdverts);
        renderer_->AddPainter([this](eng::UiPainter& p, int w, int h) {
            eng::SaveNotice::Paint(p, w, h);
            if (presenter_) presenter_->Paint(p, w, h);
        });
        // The backquote console: the script commands typed in the window.
        liveConsole_ = std::make_unique<eng::Console>(
            world_, [this] { ConsoleFrame(); }, kHeadlessFrame, consoleOut_, consoleOut_);
        liveConsole_->UseDesktop(input_.get());
        overlay_ = std::make_unique<ConsoleOverlay>([this](const std::string& line) {
            consoleOut_.str("");
            if (liveConsole_->Execute(line) == eng::Console::Outcome::Quit) world_.RequestQuit(0);
            const std::string answer = consoleOut_.str();
            // What the game logged meanwhile goes above the answer, so the
            // answer stays on the last lines.
            consoleOut_.str("");
            liveConsole_->Execute("log");
            return consoleOut_.str() + answer;
        });
        renderer_->AddPainter([this](eng::UiPainter& p, int w, int h) {
            if (overlay_) overlay_->Paint(p, w, h);
        });
        input_->SetPointerFilter([this](eng::Vec2 at, bool pressed) {
            return presenter_ &&
                   presenter_->Pointer(at, pressed, eng::Screen::width(), eng::Screen::height());
        });
        UpdateSizes();
        world_.GetSystem<eng::AudioSystem>().UseDeviceOutput();
        last_ = std::chrono::steady_clock::now();
        return true;
    }

    // --quality, else what is stored, else what suits this driver (stored;
    // on a software driver the render scale is then tuned to the machine).
    eng::GraphicsSettings ChooseGraphics(const std::string& gl) {
        if (o_.highQuality) {
            eng::GraphicsSettings g = eng::GraphicsSettings::ForQuality(*o_.highQuality);
            g.Save();
            return g;
        }
        if (auto g = eng::GraphicsSettings::Load()) return *g;
        eng::GraphicsSettings g = eng::GraphicsSettings::ForRenderer(gl);
        g.Save();
        if (eng::GraphicsSettings::IsSoftware(gl) && !o_.headless)
            tuner_ = std::make_unique<eng::GraphicsTuner>(g);
        return g;
    }

    // A first start on a software driver: the edges' smoothing, the
    // shadows' filter and the render scale follow the drawn frames' times
    // until they keep the budget, and are kept.
    void TuneScale(float frameMs) {
        if (!tuner_) return;
        if (tuner_->AddFrame(frameMs)) {
            const eng::GraphicsSettings& t = tuner_->settings();
            graphics_.edges = t.edges;
            graphics_.shadows = t.shadows;
            graphics_.renderScale = t.renderScale;
            graphics_.ApplyTo(*renderer_);
            graphics_.Save();
        }
        if (tuner_->settled()) tuner_.reset();
    }

    void ApplyGraphics(const eng::GraphicsSettings& g) {
        graphics_ = g;
        g.ApplyTo(*renderer_);
        window_->SetVsync(g.vsync);
        // With the display's refresh to wait for, the swap paces the frames.
        pacer_.SetCap(g.vsync ? 0 : g.frameCap);
        eng::Screen::SetFullScreen(g.window == eng::WindowMode::FullScreen);
    }

    // F11, and the window's minimising: the clock and the sound stop while
    // nobody can see the game.
    void HandleWindowEvent(const SDL_Event& e) {
        if (e.type == SDL_FINGERDOWN) eng::TouchControls::SetShown(true);
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            eng::Screen::SetFullScreen(!eng::Screen::fullScreen());
            graphics_.window =
                eng::Screen::fullScreen() ? eng::WindowMode::FullScreen : eng::WindowMode::Windowed;
            graphics_.Save();
        }
        if (e.type != SDL_WINDOWEVENT) return;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            SetMinimised(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            SetMinimised(false);
    }

    void SetMinimised(bool on) {
        if (on == minimised_) return;
        minimised_ = on;
        auto& audio = world_.GetSystem<eng::AudioSystem>();
        if (on) {
            audioWasPaused_ = audio.paused();
            audio.SetPaused(true);
        } else {
            audio.SetPaused(audioWasPaused_);
            last_ = std::chrono::steady_clock::now();  // the time away is not played
        }
    }

    // A frame run by a console command typed in the window (wait, frames).
    void ConsoleFrame() {
        input_->BeginFrame(kHeadlessFrame);
        world_.Step(kHeadlessFrame);
        renderer_->Draw(world_, eng::Screen::width(), eng::Screen::height());
        window_->Present();
        last_ = std::chrono::steady_clock::now();
    }

    // The screen follows the window's drawable (pixels, not points).
    void UpdateSizes() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        window_->WindowSize(ww, wh);
        window_->DrawableSize(dw, dh);
        eng::Screen::SetSize(dw, dh);
        input_->SetWindowSize(ww, wh, dw, dh);
    }

    // What game code asked of the screen since the last frame: a resolution,
    // or only full screen on or off.
    void ApplyScreenRequests() {
        if (auto r = eng::Screen::TakeResolutionRequest()) {
            fullScreen_ = eng::Screen::fullScreen();
            window_->ApplyResolution(*r, fullScreen_);
        } else if (eng::Screen::fullScreen() != fullScreen_) {
            // Only full screen on or off: the desktop's own resolution.
            fullScreen_ = eng::Screen::fullScreen();
            window_->SetFullScreen(fullScreen_);
        }
    }

    int EnterFirstScene() {
        auto& scenes = world_.GetSystem<eng::SceneManager>();
        std::string err;
        if (!scenes.LoadList(err)) {
            std::fprintf(stderr, "dodududur: the scene list can't be read: %s\n",
                         eng::Bounded(err, 4000).c_str());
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
                         eng::Bounded(err, 4000).c_str());
            return 1;
        }
        return 0;
    }

    // One frame: fixed 1/60 s headless, real time on the desktop. False once
    // the player has closed the window.
    bool StepFrame() {
        // Asked to stop from outside (Ctrl+C, a terminal closing, a shutdown):
        // end like a quit, so the saved game gets its last writes.
        if (g_stopSignal) {
            world_.RequestQuit(SignalExitCode());
            return false;
        }
        // --frames bounds the whole run, a script's frames included.
        if (o_.frames && framesRun_ >= *o_.frames) {
            frameLimitReached_ = true;
            world_.RequestQuit(0);
            return false;
        }
        ++framesRun_;
        if (!window_) {
            if (input_) {
                input_->SetPointerState(PointerPlace(world_, false));
                input_->BeginFrame(kHeadlessFrame);
            }
            world_.Step(kHeadlessFrame);
            return true;
        }
        const bool open = window_->PumpEvents([this](const SDL_Event& e) {
            // A phone takes the GL context away; everything is made again.
            if (e.type == SDL_RENDER_DEVICE_RESET) renderer_->Reset();
            HandleWindowEvent(e);
            const bool wasOpen = overlay_->open();
            if (overlay_->Handle(e)) {
                // Opened: what the game held is let go, and it waits.
                if (!wasOpen && overlay_->open()) input_->ReleaseAll();
                return;
            }
            input_->Handle(e);
        });
        if (!open) return false;
        if (minimised_) {
            // Nothing to draw for: wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            return true;
        }
        ApplyScreenRequests();
        UpdateSizes();
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        // The pointer follows where the player is, before the frame's mouse
        // movement becomes a look or a pointer move.
        input_->SetPointerState(PointerPlace(world_, overlay_->open()));
        if (!overlay_->open()) {
            input_->BeginFrame(dt);
            world_.Step(dt);
        }
        renderer_->Draw(world_, eng::Screen::width(), eng::Screen::height());
        if (tuner_) {
            // While the scale is tuned each frame is timed once drawn, before
            // the swap: a display's wait for its refresh is not drawing.
            renderer_->Finish();
            TuneScale(
                std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - now)
                    .count());
        }
        window_->Present();
        pacer_.EndFrame();
        return true;
    }

    const Options& o_;
    eng::World world_;
    std::unique_ptr<eng::DesktopWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::DesktopInput> input_;
    eng::DesktopOverlayPresenter* presenter_ = nullptr;  // owned by the services
    bool fullScreen_ = false;
    bool minimised_ = false, audioWasPaused_ = false;
    std::string rendererName_;
    eng::GraphicsSettings graphics_;
    std::unique_ptr<eng::GraphicsTuner> tuner_;
    eng::FramePacer pacer_;
    std::ostringstream consoleOut_;
    std::unique_ptr<eng::Console> liveConsole_;
    std::unique_ptr<ConsoleOverlay> overlay_;
    std::unique_ptr<FrameCapture> capture_;
    std::chrono::steady_clock::time_point last_;
    int64_t framesRun_ = 0;
    bool frameLimitReached_ = false;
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
    if (o.checkContent) {
        // Read as a start would read it, with a saved game of its own in memory.
        eng::Prefs::Install(eng::Store::InMemory());
        const std::vector<std::string> faults = ContentFaults();
        eng::Prefs::Close();
        for (const std::string& f : faults)
            std::fprintf(stderr, "dodududur: %s\n", eng::Bounded(f, 4000).c_str());
        if (faults.empty()) std::printf("dodududur: the content holds\n");
        return faults.empty() ? 0 : 1;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);
    // The notice that the game can't be saved speaks the player's language.
    eng::SaveNotice::SetLanguageSource([] {
        const auto l = shell::ChosenLanguage();
        return l ? static_cast<int>(*l) : 0;
    });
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
    // The last writes reach the disk, or the player hears that they did not.
    eng::Store* store = eng::Prefs::Current();
    if (store && !store->Save()) {
        std::fprintf(stderr,
                     "dodududur: the game could not be saved at exit (%s); the last changes are "
                     "lost\n",
                     store->lastError().c_str());
        if (code == 0) code = 1;
    }
    eng::Prefs::Close();
    return code;
}

}  // namespace app
