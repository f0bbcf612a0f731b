// The layers of the code: every #include under src/ runs downward. The order
// is the one CMakeLists.txt builds (engine; shell on engine; the game's desk,
// world, day and rewards on shell and on one another; fps on engine alone; app
// above all), and a break names the file and the line. An include path with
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
    {"desk", {"engine", "shell", "world", "day", "rewards"}},
    {"world", {"engine", "shell", "desk", "day", "rewards"}},
    {"day", {"engine", "shell", "desk", "world", "rewards"}},
    {"rewards", {"engine", "shell", "desk", "world", "day"}},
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

// Every break in the files under `src`, as "src/FILE:LINE: why".
std::vector<std::string> Breaks(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), src);
        std::string folder = rel.begin()->string();
        if (rel.begin()->string() == rel.string()) continue;  // a file at the top
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            if (std::string why = Break(folder, m[1]); !why.empty())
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
             {"world", "desk/WorkDeskManager.h", true},
             {"day", "rewards/BrawnManager.h", true},
             {"world", "fps/Rifle.h", false},
             {"fps", "engine/physics/Physics.h", true},
             {"fps", "shell/AudioManager.h", false},
             {"desk", "fps/Rifle.h", false},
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
