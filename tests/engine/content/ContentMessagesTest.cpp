// What a broken content file is told with: the file named by its path inside
// content/ (never the machine's own folders), the scene list named when one
// of its entries is bad, every character of a path shown, and a folder where
// a file should be said to be one.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "support/TempContent.h"

using namespace eng;

namespace {

// A scene list, the scene it names, and what the first load says.
std::string LoadError(const testing_support::TempContent& content, const std::string& list,
                      const std::string& scene) {
    // Each case overwrites the same two files, so the last case's list and scene don't linger. The
    // templates are written once by the test and stay.
    content.Write("scenes/scenes.json", list);
    content.Write("scenes/s.json", scene);
    // A new world for each call keeps one case's objects and scene list out of the next.
    World w;
    auto& sm = w.GetSystem<SceneManager>();
    std::string err;
    // A bad list is reported before any scene is loaded. Otherwise the first entry is loaded, and
    // an empty string means nothing went wrong, which fails the caller's search for its parts.
    if (!sm.LoadList(err)) return err;
    if (!sm.LoadNow(*sm.Find(0), err)) return err;
    return "";
}

}  // namespace

TEST(ContentMessages, NameTheFileInsideContentAndShowThePathWhole) {
    testing_support::TempContent content;
    // This text breaks off after "name":, so it can't be parsed. The next file is valid JSON, but
    // an array where an object is needed, so the two fail at different stages.
    content.Write("templates/broken.json", "{\"object\": {\"name\": ");
    content.Write("templates/nothing.json", "[1]");
    const std::string list = R"({"scenes": [{"name": "S", "file": "scenes/s.json"}]})";
    struct Case {
        const char* what;
        std::string list, scene;
        std::vector<std::string> says;
    };
    // The list cases name scenes.json and the entry's index, while scene and template cases name
    // their own file. "Gone" is entry 1 and the helper loads entry 0, so its missing file is
    // reported without anyone asking for that scene.
    for (
        const Case& c : std::vector<Case>{
            {"a template that does not read as JSON",
             list,
             R"({"objects": [{"template": "templates/broken.json"}]})",
             {"template templates/broken.json: templates/broken.json:"}},
            {"a template that is no template",
             list,
             R"({"objects": [{"template": "templates/nothing.json"}]})",
             {"templates/nothing.json", "a template file is an object"}},
            {"a scene file out of the content folder",
             R"({"scenes": [{"name": "S", "file": "../s.json"}]})",
             "{}",
             {"scenes/scenes.json: scenes[0]: \"file\": path \"../s.json\" leaves the content"}},
            {"a scene file by an absolute path",
             R"({"scenes": [{"name": "S", "file": "/etc/passwd"}]})",
             "{}",
             {"scenes/scenes.json: scenes[0]: \"file\": path \"/etc/passwd\" must be relative"}},
            {"two children of one object with one name",
             list,
             R"({"objects": [{"name": "Desk", "children": [{"name": "Pen"}, {"name": "Pen"}]}]})",
             {"scenes/s.json: object Desk: two objects here are named \"Pen\""}},
            {"two objects at the top with one name",
             list,
             R"({"objects": [{"name": "Desk"}, {"name": "Desk"}]})",
             {"scenes/s.json: object (top level): two objects here are named \"Desk\""}},
            {"a scene the list names whose file is not there",
             R"({"scenes": [{"name": "S", "file": "scenes/s.json"}, {"name": "Gone", "file": "scenes/gone.json"}]})",
             "{}",
             {"scenes/scenes.json: scenes[1] (Gone): \"file\": scenes/gone.json is not there"}},
            {"a NUL inside a path",
             R"({"scenes": [{"name": "A", "file": "scenes/a\u0000b.json"}]})",
             "{}",
             {"scenes/scenes.json: scenes[0]", "path \"scenes/a\\0b.json\" holds a forbidden"}},
        }) {
        SCOPED_TRACE(c.what);
        const std::string err = LoadError(content, c.list, c.scene);
        // Each part has to appear somewhere in the message, in no set order, so wording around
        // them can change.
        for (const std::string& part : c.says) EXPECT_NE(err.find(part), std::string::npos) << err;
        EXPECT_EQ(err.find(Assets::ContentRoot()), std::string::npos)
            << "the machine's folders are not the player's business: " << err;
        EXPECT_EQ(err.find('\0'), std::string::npos);
    }
}

TEST(ContentMessages, AFolderWhereASoundShouldBeIsSaidToBeOne) {
    testing_support::TempContent content;
    // Writing a file below stamp.wav makes stamp.wav itself a folder, with a name that still ends
    // like a sound's.
    content.Write("sounds/stamp.wav/readme.txt", "not a sound");
    std::string err;
    // A failed load gives back an empty result and puts the reason in err.
    EXPECT_FALSE(Assets::Load<AudioClip>("sounds/stamp.wav", err));
    EXPECT_NE(err.find("sounds/stamp.wav: is a folder, not a WAV file"), std::string::npos) << err;
}
