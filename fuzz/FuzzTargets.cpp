#include "FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/console/Console.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Json.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/InputBindings.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The most frames one input may run: a script that asks for more (a day's
// `wait 86400`) is ended there as a player's quit would end it.
constexpr int kFrameBudget = 240;
// The longest line of a message worth reading.
constexpr size_t kLongestLine = 4096;

std::string Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

Outcome Taken() {
    return {true, {}, {}};
}
Outcome Refused(std::string why) {
    return {false, std::move(why), {}};
}
Outcome Fault(std::string what) {
    return {false, {}, std::move(what)};
}

// A folder of this run's own under the system's temporary folder, removed
// when the run ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* what) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/dodo-fuzz-" + what + "-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The game's services around one input: a world of its own, current, with
// the scene list and a saved game in memory; the content folder it reads.
class Stage {
public:
    explicit Stage(const std::string& contentRoot = DODUDUDUR_CONTENT_DIR)
        : savedRoot_(eng::Assets::ContentRoot()) {
        eng::Assets::SetContentRoot(contentRoot);
        eng::Assets::ClearCache();
        eng::Prefs::Install(eng::Store::InMemory());
        world_ = std::make_unique<eng::World>();
        world_->MakeCurrent();
        std::string err;
        listed_ = world_->GetSystem<eng::SceneManager>().LoadList(err);
    }
    ~Stage() {
        world_.reset();
        eng::Prefs::Close();
        eng::Assets::ClearCache();
        eng::Assets::SetContentRoot(savedRoot_);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    eng::World& world() { return *world_; }
    [[nodiscard]] bool listed() const { return listed_; }
    void Run(int frames) {
        for (int i = 0; i < frames && !world_->quitRequested(); ++i) world_->Step(kFrame);
    }

private:
    std::string savedRoot_;
    std::unique_ptr<eng::World> world_;
    bool listed_ = false;
};

// A scene file ({"objects": [...]}) or a template file ({"object": {...}}),
// loaded into an empty world and run for two frames.
Outcome Content(const uint8_t* data, size_t size) {
    eng::Value root;
    std::string err;
    if (!eng::ParseJson(Text(data, size), root, err)) return Refused(err);
    Stage stage;
    eng::World& w = stage.world();
    bool ok = false;
    if (const eng::Value* object = root.IsObject() ? root.Find("object") : nullptr) {
        if (!object->IsObject()) return Refused("a template file is an object with one \"object\"");
        eng::Template t;
        t.root = *object;
        t.assetPath = "fuzz.json";
        ok = eng::ContentLoader::Instantiate(w, t, nullptr, err) != nullptr;
    } else {
        ok = eng::ContentLoader::LoadSceneValue(w, root, "fuzz.json", err);
    }
    if (!ok) return Refused(err);
    stage.Run(2);
    return Taken();
}

// A console script, run as --script runs one: the key table in use, the
// scene list loaded, a saved game in memory. Screenshots are left out: they
// write wherever the script says.
Outcome ConsoleScript(const uint8_t* data, size_t size) {
    std::istringstream in(Text(data, size));
    std::string script, line;
    while (std::getline(in, line))
        if (line.find("screenshot") == std::string::npos) script += line + "\n";
    Stage stage;
    eng::World& w = stage.world();
    std::unique_ptr<eng::DesktopInput> desktop;
    eng::InputBindings keys;
    std::string err;
    if (eng::InputBindings::Load(keys, err))
        desktop =
            std::make_unique<eng::DesktopInput>(w.GetSystem<eng::InputSystem>(), std::move(keys));
    int frames = 0;
    std::ostringstream out, errors;
    eng::Console console(
        w,
        [&] {
            if (++frames > kFrameBudget) return w.RequestQuit(0);
            if (desktop) desktop->BeginFrame(kFrame);
            w.Step(kFrame);
        },
        kFrame, out, errors);
    console.UseDesktop(desktop.get());
    const int code = console.RunScript(script, "fuzz.txt");
    if (code == 0) return Taken();
    return Refused(errors.str());
}

// A saved game's file, opened as the game opens its store: every key read,
// one written and saved, and the store closed.
Outcome SavedGame(const uint8_t* data, size_t size) {
    static ScratchFolder scratch("store");
    if (scratch.path().empty()) return Refused("no temporary folder");
    const std::string path = scratch.path() + "/store.db";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Outcome o;
    {
        std::string err;
        std::unique_ptr<eng::Store> store = eng::Store::Open(path, err);
        if (!store) {
            o = Refused(err);
        } else {
            for (const std::string& key : store->Keys()) {
                switch (*store->KindOf(key)) {
                    case eng::Store::Kind::Int:
                        (void)store->GetInt(key);
                        break;
                    case eng::Store::Kind::Float:
                        if (!std::isfinite(store->GetFloat(key)))
                            o.fault = "the key " + key + " reads as a number that is not finite";
                        break;
                    case eng::Store::Kind::String:
                        (void)store->GetString(key);
                        break;
                }
            }
            store->SetInt("fuzz.seen", 1);
            if (!store->Save() && store->lastError().empty())
                o.fault = "a save failed without saying why";
            o.accepted = o.fault.empty();
        }
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch.path(), ec))
        fs::remove_all(entry.path(), ec);
    return o;
}

// The desktop's key table; a table that is taken is used for a frame with
// every key held and the mouse moved, and must give finite axes.
Outcome KeyTable(const uint8_t* data, size_t size) {
    eng::InputBindings keys;
    std::string err;
    if (!eng::InputBindings::ParseText(Text(data, size), keys, err)) return Refused(err);
    std::vector<std::string> axes;
    for (const auto& a : keys.axes) axes.push_back(a.name);
    for (const auto& m : keys.mouse) axes.push_back(m.name);
    std::vector<std::string> held;
    for (const auto& b : keys.buttons) held.insert(held.end(), b.keys.begin(), b.keys.end());
    for (const auto& a : keys.axes) {
        held.insert(held.end(), a.positive.begin(), a.positive.end());
        held.insert(held.end(), a.boost.begin(), a.boost.end());
    }
    Stage stage;
    eng::World& w = stage.world();
    eng::DesktopInput desktop(w.GetSystem<eng::InputSystem>(), std::move(keys));
    desktop.SetWindowSize(1280, 720, 1280, 720);
    for (const std::string& k : held) desktop.SetKey(k, true);
    desktop.Move(1000.0f, -1000.0f, {640, 360});
    desktop.BeginFrame(kFrame);
    w.Step(kFrame);
    for (const std::string& a : axes)
        if (!std::isfinite(eng::Input::GetAxis(a)))
            return Fault("the axis " + a + " is not finite");
    desktop.ReleaseAll();
    return Taken();
}

// The content folder copied once, so one of its files can be replaced.
class ContentCopy {
public:
    ContentCopy() : scratch_("content") {
        std::error_code ec;
        if (scratch_.path().empty()) return;
        fs::copy(DODUDUDUR_CONTENT_DIR, scratch_.path(), fs::copy_options::recursive, ec);
        ok_ = !ec;
    }
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] const std::string& root() const { return scratch_.path(); }

private:
    ScratchFolder scratch_;
    bool ok_ = false;
};

// The first day's citizens (templates/days/day1.json) replaced by the
// input, and the game's scene loaded with them and run for three frames.
Outcome Day(const uint8_t* data, size_t size) {
    static ContentCopy copy;
    if (!copy.ok()) return Refused("the content folder could not be copied");
    {
        std::ofstream f(copy.root() + "/templates/days/day1.json",
                        std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Stage stage(copy.root());
    auto& scenes = stage.world().GetSystem<eng::SceneManager>();
    const eng::SceneInfo* main = scenes.Find("Main");
    if (!stage.listed() || !main) return Refused("the copied content has no Main scene");
    std::string err;
    if (!scenes.LoadNow(*main, err)) return Refused(err);
    stage.Run(3);
    return Taken();
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> all = {
        {"content", "a scene or template file, loaded and run for two frames", Content, 64 << 10},
        {"console", "a console script, run against the game's scene list", ConsoleScript, 16 << 10},
        {"store", "a saved game's file, opened, read and saved", SavedGame, 64 << 10},
        {"keys", "the desktop key table, parsed and used for a frame", KeyTable, 16 << 10},
        {"day", "the first day's citizens, loaded into the game's scene", Day, 64 << 10},
    };
    return all;
}

const Target* FindTarget(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

std::string Broken(const Outcome& o) {
    if (!o.fault.empty()) return o.fault;
    if (o.accepted) return {};
    if (o.message.empty()) return "refused without a message";
    std::istringstream in(o.message);
    for (std::string line; std::getline(in, line);)
        if (line.size() > kLongestLine)
            return "a message line of " + std::to_string(line.size()) + " characters";
    return {};
}

std::string CorpusFolder(const std::string& name) {
    return std::string(DODUDUDUR_SOURCE_DIR) + "/fuzz/corpus/" + name;
}

}  // namespace fuzz
