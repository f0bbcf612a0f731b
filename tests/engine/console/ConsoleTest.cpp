// The console as scripts drive it: each command's effect, and the exit codes
// 0 (all well), 1 (an expect or a lookup failed) and 2 (a malformed line).

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/content/ContentProbe.h"
#include "engine/content/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "support/TempContent.h"

using namespace eng;
using content_test::ContentProbe;

namespace {

class ButtonWatcher : public Behaviour {
    ENG_COMPONENT(ButtonWatcher)
public:
    int downs = 0, heldFrames = 0;
    float horizontal = 0;
    void Update() override {
        if (Input::GetButtonDown("hand")) ++downs;
        if (Input::GetButton("drag")) ++heldFrames;
        horizontal = Input::GetAxis("Horizontal");
    }
    static void Reflect(ComponentBuilder<ButtonWatcher>& b) {
        b.Field("downs", &ButtonWatcher::downs)
            .Field("heldFrames", &ButtonWatcher::heldFrames)
            .Field("horizontal", &ButtonWatcher::horizontal);
    }
};
ENG_REGISTER(ButtonWatcher)

struct ConsoleRun : ::testing::Test {
    testing_support::TempContent content;
    World w;
    std::ostringstream out, err;
    Console console{w, [this] { w.Step(1 / 60.0f); }, 1 / 60.0f, out, err};

    void SetUp() override {
        content.Write("scenes/scenes.json",
                      R"({"scenes": [{"name": "Desk", "file": "scenes/desk.json"}]})");
        content.Write("scenes/desk.json", R"({"objects": [
            {"name": "Booth", "children": [
                {"name": "Manager", "components": [{"type": "ContentProbe", "count": 2}, {"type": "ButtonWatcher"}]},
                {"name": "Window"}]}]})");
        std::string e;
        ASSERT_TRUE(w.GetSystem<SceneManager>().LoadList(e)) << e;
    }
    int Run(const std::string& script) { return console.RunScript(script, "t.txt"); }
};

}  // namespace

TEST_F(ConsoleRun, DrivesTheGameAndPassesItsExpectations) {
    int code = Run(R"(# a comment, then a blank line

load Desk
expect Booth/Manager:ContentProbe.count == 2
set Booth/Manager:ContentProbe.count 5
call Booth/Manager:ContentProbe.Bump
call Booth/Manager:ContentProbe.Add 10
expect Booth/Manager:ContentProbe.count == 16
expect Booth/Manager:ContentProbe.count > 15.5
set Booth/Manager:ContentProbe.label "two words"
expect Booth/Manager:ContentProbe.label == "two words"
set Booth/Manager:ContentProbe.target Booth/Window
get Booth/Manager:ContentProbe.target
press hand
hold drag
axis Horizontal -0.5
frames 3
release drag
frames 2
expect Booth/Manager:ButtonWatcher.downs == 1
expect Booth/Manager:ButtonWatcher.heldFrames == 3
expect Booth/Manager:ButtonWatcher.horizontal == -0.5
expect Booth/Manager:GameObject.active == true
)");
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), "Booth/Window\n");
}

TEST_F(ConsoleRun, WaitRunsTheClock) {
    ASSERT_EQ(Run("load Desk\nwait 2.5\n"), 0) << err.str();
    EXPECT_NEAR(w.time().unscaledTime, 2.5 + 1 / 60.0, 1 / 60.0);
}

TEST_F(ConsoleRun, AFailedExpectStopsWithOneAndSaysWhy) {
    int code =
        Run("load Desk\nexpect Booth/Manager:ContentProbe.count == 3\nset "
            "Booth/Manager:ContentProbe.count 9\n");
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find(
                  "t.txt:2: expect Booth/Manager:ContentProbe.count == 3 failed: the value is 2"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(w.FindPath("Booth/Manager")->GetComponent<ContentProbe>()->count, 2)
        << "nothing after it ran";
}

TEST_F(ConsoleRun, ExitCodesForEachKindOfLine) {
    struct Case {
        const char* line;
        int code;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"bogus command", 2, "t.txt:2: unknown command \"bogus\""},
             {"wait soon", 2, "wait takes seconds"},
             {"frames -1", 2, "frames takes a whole number"},
             {"expect Booth/Manager:ContentProbe.count ~ 2", 2, "usage: expect"},
             {"set store k long 7", 2, "usage: set store KEY int|float|string VALUE"},
             {"set store k int seven", 2, "not a whole number"},
             {"set store k int 3000000000", 2, "not a whole number"},
             {"get", 2, "usage: get"},
             {"call Booth/Manager", 2, "is not OBJECT_PATH:Component.Method"},
             {"press \"hand", 2, "unclosed quote"},
             {"get Booth/Ghost:ContentProbe.count", 1, "no object at path \"Booth/Ghost\""},
             {"call Booth/Manager:ContentProbe.Explode", 1, "has no method \"Explode\""},
             {"call Booth/Manager:ContentProbe.Add many", 1, "Add takes an int"},
             {"set Booth/Manager:ContentProbe.count lots", 1, "expected an integer"},
             {"load Nowhere", 1, "no scene \"Nowhere\""},
             {"quit", 0, ""},
             {"log", 0, ""},
         }) {
        SCOPED_TRACE(c.line);
        err.str("");
        EXPECT_EQ(Run(std::string("load Desk\n") + c.line + "\n"), c.code);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(ConsoleRun, LogPrintsOnlyTheNewLines) {
    ASSERT_EQ(Run("load Desk\nlog\n"), 0);
    Debug::Log("first");
    out.str("");
    ASSERT_EQ(Run("log\nlog\n"), 0);
    EXPECT_EQ(out.str(), "first\n");
}

TEST_F(ConsoleRun, QuitEndsTheScriptWithZero) {
    EXPECT_EQ(Run("load Desk\nquit\nexpect Booth/Manager:ContentProbe.count == 99\n"), 0);
}
