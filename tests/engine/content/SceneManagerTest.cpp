// Scenes by name and by build index, loaded at the end of the frame they are
// asked for; kept objects; a broken scene leaves the running one alone.

#include <gtest/gtest.h>

#include "engine/content/ContentProbe.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "support/TempContent.h"

using namespace eng;
using content_test::ContentProbe;

namespace {
// Runs the scene manager against a scene list and scene files written to temporary content. SetUp
// writes the files, loads the list and enters scene 0 at once, so a test begins in Start with
// Splash and Music in the world. The loading tests then ask for a scene, step the world one frame
// and look at the objects, the active scene and the operation they were handed. The list has to be
// loaded before Find can give a scene.
struct SceneLoading : ::testing::Test {
    testing_support::TempContent content;
    World w;
    // Members are initialised in the order they are declared, so w must stay above this reference
    // taken from it.
    SceneManager& sm = w.GetSystem<SceneManager>();
    void SetUp() override {
        content.Write("scenes/scenes.json", R"({"scenes": [
            {"name": "Start", "file": "scenes/start.json"},
            {"name": "Menu", "file": "scenes/menu.json"},
            {"name": "Broken", "file": "scenes/broken.json"}]})");
        content.Write("scenes/start.json",
                      R"({"objects": [{"name": "Splash"}, {"name": "Music"}]})");
        content.Write(
            "scenes/menu.json",
            R"({"objects": [{"name": "MenuRoot", "components": [{"type": "ContentProbe"}]}]})");
        content.Write("scenes/broken.json",
                      R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        std::string err;
        ASSERT_TRUE(sm.LoadList(err)) << err;
        ASSERT_TRUE(sm.LoadNow(*sm.Find(0), err)) << err;
    }
};
}  // namespace

TEST_F(SceneLoading, ALoadByNameHappensAtTheEndOfTheFrameAndKeepsKeptObjects) {
    ASSERT_EQ(sm.active().name, "Start");
    DontDestroyOnLoad(w.FindPath("Music"));
    int loadedCalls = 0;
    // The listener sits on Music, which is kept, so it outlives the change of scene; on Splash it
    // would go with Start.
    auto* listener = w.FindPath("Music")->AddComponent<ContentProbe>();
    sm.AddLoadedListener(listener, [&](const SceneInfo& s) {
        ++loadedCalls;
        EXPECT_EQ(s.name, "Menu");
        // The callback runs once the new scene's objects can be found, not before.
        EXPECT_NE(w.FindPath("MenuRoot"), nullptr);
    });
    EXPECT_TRUE(sm.LoadScene("Menu"));
    EXPECT_NE(w.FindPath("Splash"), nullptr) << "nothing happens before the frame ends";
    w.Step(1 / 60.0f);
    EXPECT_EQ(w.FindPath("Splash"), nullptr);
    EXPECT_NE(w.FindPath("Music"), nullptr);
    EXPECT_NE(w.FindPath("MenuRoot"), nullptr);
    EXPECT_EQ(sm.active().name, "Menu");
    EXPECT_EQ(sm.active().buildIndex, 1);
    EXPECT_EQ(loadedCalls, 1);
}

TEST_F(SceneLoading, ByBuildIndexAndAsync) {
    auto op = sm.LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    w.Step(1 / 60.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(sm.active().name, "Menu");
    EXPECT_FALSE(sm.LoadScene(7));
    // Three scenes are listed, so indexes run 0 to 2 and 3 is the first one past the end.
    EXPECT_FALSE(sm.LoadScene(3)) << "build indexes end one short of the count";
    EXPECT_FALSE(sm.LoadScene("Nowhere"));
    // Refused requests leave nothing waiting for the end of the frame.
    EXPECT_FALSE(sm.pending());

    // A load asked for before the last one ran replaces it; the first is done, failed.
    auto replaced = sm.LoadSceneAsync("Menu");
    auto last = sm.LoadSceneAsync("Start");
    w.Step(1 / 60.0f);
    EXPECT_TRUE(replaced->isDone);
    EXPECT_TRUE(replaced->failed);
    EXPECT_TRUE(last->isDone);
    EXPECT_FALSE(last->failed);
    EXPECT_EQ(sm.active().name, "Start");
    EXPECT_TRUE(w.log().Contains("there is no scene \"Nowhere\""));
}

TEST_F(SceneLoading, ABrokenSceneIsNotEnteredAndTheOldOneStays) {
    // Broken is in the list, so the name resolves; the failure comes from its file, whose object X
    // asks for a component type Nope.
    auto op = sm.LoadSceneAsync("Broken");
    w.Step(1 / 60.0f);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(sm.active().name, "Start");
    EXPECT_NE(w.FindPath("Splash"), nullptr);
    // X is named in the broken file, and no half-built copy of it may stay in the world.
    EXPECT_EQ(w.FindPath("X"), nullptr);
    EXPECT_TRUE(w.log().Contains("scenes/broken.json: object X: component Nope"));
}

TEST_F(SceneLoading, ResourcesAreFoundByNameWithAnyKnownExtension) {
    content.Write("resources/UI/Canvas.json", R"({"object": {"name": "Canvas"}})");
    content.Write("resources/Sounds/Button.wav", "RIFF");
    EXPECT_EQ(Resources::Find("UI/Canvas"), "resources/UI/Canvas.json");
    EXPECT_EQ(Resources::Find("Sounds/Button"), "resources/Sounds/Button.wav");
    EXPECT_EQ(Resources::Find("UI/Missing"), "");
    // A path that climbs out of the resources folder gets the same empty answer as a missing name.
    EXPECT_EQ(Resources::Find("../escape"), "");
    GameObject* c = Resources::Instantiate("UI/Canvas");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Canvas");
}
