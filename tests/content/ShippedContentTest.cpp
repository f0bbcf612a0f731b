// Every scene and template the game ships loads, and every reference in it
// resolves: a typo in content fails here, not in front of a player.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(ShippedContent, EverySceneInTheListLoads) {
    World w;
    auto& sm = w.GetSystem<SceneManager>();
    std::string err;
    ASSERT_TRUE(sm.LoadList(err)) << err;
    ASSERT_FALSE(sm.list().empty());
    for (const SceneInfo& s : sm.list()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(sm.LoadNow(s, err)) << err;
        w.StepFrames(3);
        EXPECT_EQ(w.log().ErrorCount(), 0u)
            << (w.log().Lines().empty() ? "" : w.log().Lines().back().text);
    }
}

// Templates placed in a shipped scene may point at that scene's objects; the
// scene test builds those. The others must build on their own.
static bool UsedByAScene(const fs::path& root, const std::string& rel) {
    for (const auto& e : fs::recursive_directory_iterator(root / "scenes")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream f(e.path());
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (text.find("\"" + rel + "\"") != std::string::npos) return true;
    }
    return false;
}

TEST(ShippedContent, EveryTemplateBuilds) {
    const fs::path root = Assets::ContentRoot();
    for (const char* folder : {"templates", "resources"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (e.path().extension() != ".json") continue;
            std::string rel = fs::relative(e.path(), root).string();
            SCOPED_TRACE(rel);
            if (UsedByAScene(root, rel)) continue;
            World w;
            std::string err;
            auto t = Assets::Load<Template>(rel, err);
            ASSERT_TRUE(t) << err;
            EXPECT_NE(ContentLoader::Instantiate(w, *t, nullptr, err), nullptr) << err;
        }
    }
}
