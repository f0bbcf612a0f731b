// The layers of the code: every #include under src/ runs downward. The order
// is the one CMakeLists.txt builds (engine; shell on engine; fps on engine
// alone; the game's rewards, world, desk and day on shell and fps, each on
// the ones before it; app above all), and inside the engine its folders in an order of their own
// (kEngineBelow); a break names the file and the line. An include path with
// ".." in it is a break wherever it points: it would compile from the
// file's own folder while the rule reads a different folder off its start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each top folder of src/ may include besides itself.
const std::map<std::string, std::set<std::string>> kBelow = {
    {"engine", {}},
    {"shell", {"engine"}},
    // The game's folders are ordered among themselves too, so no include
    // circle runs between them: the coins at the bottom, the town on them,
    // the booth on the town (the shift seats the walking officer), and home
    // and story on all three (the bed and the family are things of the
    // walking ray).
    {"rewards", {"engine", "shell", "fps"}},
    {"world", {"engine", "shell", "rewards", "fps"}},
    {"desk", {"engine", "shell", "rewards", "world", "fps"}},
    {"day", {"engine", "shell", "rewards", "world", "desk", "fps"}},
    {"fps", {"engine"}},
    {"app", {"engine", "shell", "desk", "world", "day", "rewards", "fps"}},
};

// Empty when `folder` may include `target` ("desk/Dialog.h"), else why not.
std::string Break(const std::string& folder, const std::string& target) {
    // A path that climbs out with ".." reaches a folder the rule can't see
    // from its first name ("../desk/ItemInfo.h" from the shell).
    if (target.find("..") != std::string::npos)
        return "includes \"" + target + "\": a path with .. in it hides the folder it reaches";
    auto layer = kBelow.find(folder);
    if (layer == kBelow.end())
        return "is in src/" + folder + ", a folder with no place in the layers";
    size_t slash = target.find('/');
    if (slash == std::string::npos) return "";  // beside itself
    std::string to = target.substr(0, slash);
    if (!kBelow.count(to)) return "";  // not one of ours (a library's own folder)
    if (to == folder || layer->second.count(to)) return "";
    return "includes \"" + target + "\": " + folder + " does not stand on " + to;
}

// What each folder of src/engine may include besides itself, lowest first.
// The core (objects, components, math, time, the screen and the camera)
// stands on nothing; the interface's components and events stand on input
// and on the animator (a menu plays its showing and hiding);
// the renderer draws the world and the interface, so it stands on ui (and
// on the store for the graphics settings, on the services for their
// overlays); the console reaches everything. Each row holds the rows of the
// folders it names, so the order has no loops (a test below checks it).
const std::map<std::string, std::set<std::string>> kEngineBelow = {
    {"core", {}},
    {"content", {"core"}},
    {"input", {"core"}},
    {"store", {"core"}},
    {"physics", {"core"}},
    {"nav", {"core", "physics"}},
    {"anim", {"core", "content"}},
    {"audio", {"core", "content"}},
    {"platform", {"core", "content", "input"}},
    {"services", {"core", "content", "input", "platform"}},
    {"ui", {"core", "content", "input", "anim"}},
    {"tween", {"core", "content", "input", "anim", "ui"}},
    {"render", {"core", "content", "input", "anim", "store", "platform", "services", "ui"}},
    {"console",
     {"core", "content", "input", "store", "physics", "nav", "anim", "audio", "platform",
      "services", "ui", "tween", "render"}},
};

// Empty when a file in src/engine/`folder` may include `target`
// ("engine/ui/Text.h"), else why not. Only the engine's own headers count.
std::string EngineBreak(const std::string& folder, const std::string& target) {
    auto row = kEngineBelow.find(folder);
    if (row == kEngineBelow.end())
        return "is in src/engine/" + folder + ", a folder with no place in the engine's order";
    const std::string engine = "engine/";
    if (target.rfind(engine, 0) != 0) return "";  // beside itself, or not the engine's
    std::string rest = target.substr(engine.size());
    size_t slash = rest.find('/');
    std::string to = slash == std::string::npos ? rest : rest.substr(0, slash);
    if (slash == std::string::npos || !kEngineBelow.count(to))
        return "includes \"" + target + "\", which is in none of the engine's folders";
    if (to == folder || row->second.count(to)) return "";
    return "includes \"" + target + "\": engine/" + folder + " does not stand on engine/" + to;
}

// Every break in the files under `src`, as "src/FILE:LINE: why".
std::vector<std::string> Breaks(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), src);
        std::vector<std::string> parts;
        for (const auto& p : rel) parts.push_back(p.string());
        if (parts.size() < 2) continue;  // a file at the top
        const std::string& folder = parts[0];
        const bool inEngine = folder == "engine";
        if (inEngine && parts.size() < 3) {
            out.push_back("src/" + rel.generic_string() + ": is in none of the engine's folders");
            continue;
        }
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string why = Break(folder, m[1]);
            if (why.empty() && inEngine) why = EngineBreak(parts[1], m[1]);
            if (!why.empty())
                out.push_back("src/" + rel.generic_string() + ":" + std::to_string(n) + ": " + why);
        }
    }
    return out;
}

fs::path SourceRoot() {
    return fs::path(DODUDUDUR_SOURCE_DIR) / "src";
}

}  // namespace

TEST(IncludeOrder, TheRuleKnowsUpFromDown) {
    struct Case {
        const char* folder;
        const char* target;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{
             {"engine", "engine/core/World.h", true},
             {"engine", "shell/AudioManager.h", false},
             {"shell", "engine/ui/Text.h", true},
             {"shell", "desk/ItemInfo.h", false},
             {"desk", "shell/LanguageManager.h", true},
             {"desk", "world/WalkingMotor.h", true},
             {"world", "desk/WorkDeskManager.h", false},
             {"desk", "day/SleepPanel.h", false},
             {"rewards", "world/CanvasManager.h", false},
             {"day", "desk/ImmigrantManager.h", true},
             {"world", "rewards/BrawnManager.h", true},
             {"day", "rewards/BrawnManager.h", true},
             {"world", "fps/Rifle.h", true},
             {"fps", "engine/physics/Physics.h", true},
             {"fps", "shell/AudioManager.h", false},
             {"desk", "fps/Rifle.h", true},
             {"day", "fps/Rifle.h", true},
             {"rewards", "fps/Rifle.h", true},
             {"shell", "fps/Rifle.h", false},
             {"fps", "desk/Dialog.h", false},
             {"fps", "world/WalkingMotor.h", false},
             {"fps", "rewards/BrawnManager.h", false},
             {"app", "fps/Rifle.h", true},
             {"app", "desk/Dialog.h", true},
             {"rewards", "app/Program.h", false},
             {"engine", "PhysicsScene.h", true},
             {"engine", "recastnavigation/Recast.h", true},
             {"shell", "../desk/ItemInfo.h", false},
             {"shell", "engine/../desk/ItemInfo.h", false},
             {"desk", "../desk/ItemInfo.h", false},
         })
        EXPECT_EQ(Break(c.folder, c.target).empty(), c.allowed)
            << c.folder << " including " << c.target;
}

TEST(IncludeOrder, TheEngineRuleKnowsUpFromDown) {
    struct Case {
        const char* folder;
        const char* target;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{
             {"core", "engine/core/Math.h", true},
             {"core", "engine/ui/Rect.h", false},
             {"ui", "engine/core/Camera.h", true},
             {"ui", "engine/render/Renderer.h", false},
             {"render", "engine/ui/Canvas.h", true},
             {"store", "engine/render/UiPainter.h", false},
             {"render", "engine/store/Prefs.h", true},
             {"physics", "engine/render/Renderer.h", false},
             {"nav", "engine/physics/Physics.h", true},
             {"physics", "engine/nav/NavMesh.h", false},
             {"tween", "engine/ui/Graphic.h", true},
             {"ui", "engine/tween/Tween.h", false},
             {"ui", "engine/anim/Animator.h", true},
             {"anim", "engine/ui/HexMenu.h", false},
             {"services", "engine/platform/Application.h", true},
             {"platform", "engine/services/Services.h", false},
             {"console", "engine/render/Renderer.h", true},
             {"render", "engine/console/Console.h", false},
             {"ui", "engine/Canvas.h", false},
             {"ui", "engine/widgets/Canvas.h", false},
             {"ui", "Rect.h", true},
             {"render", "stb_image.h", true},
         })
        EXPECT_EQ(EngineBreak(c.folder, c.target).empty(), c.allowed)
            << "engine/" << c.folder << " including " << c.target;
}

// Every row holds itself out and holds the rows it names, so no folder can
// reach itself through the others.
TEST(IncludeOrder, TheEngineOrderHasNoLoops) {
    EXPECT_TRUE(kEngineBelow.at("core").empty());
    for (const auto& [folder, below] : kEngineBelow) {
        EXPECT_FALSE(below.count(folder)) << folder << " stands on itself";
        for (const auto& b : below) {
            auto row = kEngineBelow.find(b);
            ASSERT_NE(row, kEngineBelow.end()) << folder << " stands on " << b << ", no folder";
            for (const auto& bb : row->second)
                EXPECT_TRUE(below.count(bb)) << folder << " stands on " << b << ", which stands on "
                                             << bb << ", but " << folder << " does not";
        }
    }
}

TEST(IncludeOrder, EveryIncludeUnderSrcRunsDownward) {
    ASSERT_TRUE(fs::is_directory(SourceRoot() / "engine"));
    std::vector<std::string> breaks = Breaks(SourceRoot());
    std::string all;
    for (const auto& b : breaks) all += b + "\n";
    EXPECT_TRUE(breaks.empty()) << all;
}

TEST(IncludeOrder, EveryFolderOfSrcHasAPlace) {
    for (const auto& e : fs::directory_iterator(SourceRoot())) {
        if (!e.is_directory()) continue;
        EXPECT_TRUE(kBelow.count(e.path().filename().string()))
            << "src/" << e.path().filename().string() << " has no place in the layers";
    }
}

TEST(IncludeOrder, EveryFolderOfTheEngineHasAPlace) {
    for (const auto& e : fs::directory_iterator(SourceRoot() / "engine")) {
        if (!e.is_directory()) continue;
        EXPECT_TRUE(kEngineBelow.count(e.path().filename().string()))
            << "src/engine/" << e.path().filename().string()
            << " has no place in the engine's order";
    }
}
