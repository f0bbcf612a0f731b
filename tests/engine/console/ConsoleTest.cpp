// The console as scripts drive it: each command's effect, and the exit codes
// 0 (all well), 1 (an expect or a lookup failed) and 2 (a malformed line).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/console/Console.h"
#include "engine/content/ContentProbe.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/TouchControls.h"
#include "support/TempContent.h"

using namespace eng;
using content_test::ContentProbe;

namespace {

// Turns input into fields a script can expect on. Update samples Input once a frame, so downs
// counts the frames in which a press of "hand" began, heldFrames the frames "drag" was down, and
// horizontal keeps the latest axis value.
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
    // The names given here are the ones scripts use after the component's name, as in
    // ButtonWatcher.downs. Renaming one breaks the scripts below, which the compiler can't notice.
    static void Reflect(ComponentBuilder<ButtonWatcher>& b) {
        b.Field("downs", &ButtonWatcher::downs)
            .Field("heldFrames", &ButtonWatcher::heldFrames)
            .Field("horizontal", &ButtonWatcher::horizontal);
    }
};
// Registration lets the scene JSON in SetUp make this component from its "type" string.
ENG_REGISTER(ButtonWatcher)

// A speaker with a line to say after a pause, and a bell to ring.
class Announcer : public Behaviour {
    ENG_COMPONENT(Announcer)
public:
    std::string said;
    float after = 0;
    int times = 0;
    // Takes a string, a float and an int, so one call line exercises three conversions. It just
    // stores them for expect to read back.
    void Say(std::string text, float delay, int count) {
        said = std::move(text);
        after = delay;
        times = count;
    }
    void Ring() {
        // The clip is built on the first ring and shared by later ones. 800 samples at 8000 a
        // second on one channel last a tenth of a second.
        static const auto bell =
            AudioClip::FromSamples("bell", 8000, 1, std::vector<int16_t>(800, 1000));
        // The AudioSource is used without a null test, so an Announcer has to sit on an object
        // that also has one, as Speaker does in the scene below.
        gameObject()->GetComponent<AudioSource>()->PlayOneShot(bell, 1.0f);
    }
    static void Reflect(ComponentBuilder<Announcer>& b) {
        b.Field("said", &Announcer::said)
            .Field("after", &Announcer::after)
            .Field("times", &Announcer::times)
            .Method("Say", &Announcer::Say)
            .Method("Ring", &Announcer::Ring);
    }
};
ENG_REGISTER(Announcer)

struct ConsoleRun : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The content folder comes before
    // the world that reads from it, and the world and both streams come before the console that is
    // handed them.
    testing_support::TempContent content;
    World w;
    std::ostringstream out, err;
    // The console moves the game through this callback, one world step a call. The frame length
    // passed after it has to match the step's own, or a wait in seconds would run the wrong number
    // of frames.
    Console console{w, [this] { w.Step(1 / 60.0f); }, 1 / 60.0f, out, err};

    void SetUp() override {
        content.Write("scenes/scenes.json",
                      R"({"scenes": [{"name": "Desk", "file": "scenes/desk.json"}]})");
        // The tests lean on these numbers: Manager's count starts at 2, and Booth has no position
        // of its own, so Window is at (0, 1, 2) and Eye at (0, 1.4, 0) in the world too.
        content.Write("scenes/desk.json", R"({"objects": [
            {"name": "Booth", "children": [
                {"name": "Manager", "components": [{"type": "ContentProbe", "count": 2}, {"type": "ButtonWatcher"}]},
                {"name": "Speaker", "components": [{"type": "AudioSource"}, {"type": "Announcer"}]},
                {"name": "Window", "position": [0, 1, 2]},
                {"name": "Eye", "position": [0, 1.4, 0], "components": [{"type": "Camera"}]}]}]})");
        std::string e;
        // This reads the scene list and loads no scene, so a script that needs the objects starts
        // with "load Desk".
        ASSERT_TRUE(w.GetSystem<SceneManager>().LoadList(e)) << e;
    }
    // "t.txt" is just the name messages carry; the script is the string itself. Lines count from
    // 1, so what follows a leading "load Desk" is reported as t.txt:2. World and console stay the
    // same across calls within one test.
    int Run(const std::string& script) { return console.RunScript(script, "t.txt"); }
};

}  // namespace

TEST_F(ConsoleRun, DrivesTheGameAndPassesItsExpectations) {
    // The count goes 5, then 6 after Bump, then 16 after Add 10. "press" gives one down over all
    // five frames, while "hold" lasts until "release", three frames later. The axis is never let
    // go, so it still reads -0.5 at the end.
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
    // Of all these lines, only "get" prints, and it shows an object reference as the object's
    // path.
    EXPECT_EQ(out.str(), "Booth/Window\n");
}

TEST_F(ConsoleRun, LookatTurnsTheCameraToTheObjectOrAPointBesideIt) {
    ASSERT_EQ(Run("load Desk\nlookat Booth/Window\n"), 0) << err.str();
    GameObject* eye = w.FindPath("Booth/Eye");
    ASSERT_TRUE(eye);
    // From the eye at (0, 1.4, 0) to the window at (0, 1, 2) is (0, -0.4, 2), whose length is the
    // root of 0.16 + 4 = 4.16. The forward direction is that offset divided by its length, about
    // (0, -0.196, 0.981).
    const Vec3 down = eye->transform()->forward();
    EXPECT_NEAR(down.y, -0.4f / std::sqrt(4.16f), 1e-4f);
    EXPECT_NEAR(down.z, 2.0f / std::sqrt(4.16f), 1e-4f);
    // 0.4 m above the window is level with the eye: straight ahead.
    ASSERT_EQ(Run("lookat Booth/Window 0 0.4 0\n"), 0) << err.str();
    EXPECT_NEAR(eye->transform()->forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(eye->transform()->forward().z, 1.0f, 1e-4f);
    // An offset needs all three numbers: two are too few, and "up" is not one. These scripts don't
    // load the scene again, so the eye still looks straight ahead from the run before.
    for (const char* bad : {"lookat Booth/Window 0 1", "lookat Booth/Window 0 up 0"}) {
        SCOPED_TRACE(bad);
        err.str("");
        EXPECT_EQ(Run(bad), 2);
        EXPECT_EQ(eye->transform()->forward().z, 1.0f) << "a refused line leaves the view";
    }
}

TEST_F(ConsoleRun, WaitRunsTheClock) {
    ASSERT_EQ(Run("load Desk\nwait 2.5\n"), 0) << err.str();
    // The range runs from 2.5 seconds to two frames more, about 2.533, which leaves room for
    // frames spent on the load besides the 150 of the wait.
    EXPECT_NEAR(w.time().unscaledTime, 2.5 + 1 / 60.0, 1 / 60.0);
}

TEST_F(ConsoleRun, AFailedExpectStopsWithOneAndSaysWhy) {
    int code =
        Run("load Desk\nexpect Booth/Manager:ContentProbe.count == 3\nset "
            "Booth/Manager:ContentProbe.count 9\n");
    EXPECT_EQ(code, 1);
    // The message gives the script's name and line, the expect as written, and the value actually
    // found.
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
    // Code 2 is for a line that can't be read as a command, such as "frames -1". Code 1 is for a
    // well-formed line that fails against the game, such as "load Nowhere" or a value the field
    // can't take.
    for (const Case& c : std::vector<Case>{
             {"bogus command", 2, "t.txt:2: unknown command \"bogus\""},
             {"wait soon", 2, "wait takes seconds"},
             {"frames -1", 2, "frames takes a whole number"},
             {"expect Booth/Manager:ContentProbe.count ~ 2", 2, "usage: expect"},
             {"set store k long 7", 2, "usage: set store KEY int|float|string VALUE"},
             {"set store k int seven", 2, "not a whole number"},
             {"get", 2, "usage: get"},
             {"call Booth/Manager", 2, "is not OBJECT_PATH:Component.Method"},
             {"press \"hand", 2, "unclosed quote"},
             {"get Booth/Ghost:ContentProbe.count", 1, "no object at path \"Booth/Ghost\""},
             {"call Booth/Manager:ContentProbe.Explode", 1, "has no method \"Explode\""},
             {"call Booth/Manager:ContentProbe.Add many", 1, "Add takes an int"},
             {"set Booth/Manager:ContentProbe.count lots", 1, "expected an integer"},
             {"load Nowhere", 1, "no scene \"Nowhere\""},
             {"log", 0, ""},
             {"wait 0", 0, ""},
             {"frames 0", 0, ""},
             // Last: a quit ends every script the world runs after it.
             {"quit", 0, ""},
         }) {
        SCOPED_TRACE(c.line);
        // The err stream gathers text over all runs, so it is emptied first; otherwise a message
        // from an earlier case could satisfy this one.
        err.str("");
        EXPECT_EQ(Run(std::string("load Desk\n") + c.line + "\n"), c.code);
        // An empty message is found in any text, so for the cases with code 0 this check passes
        // and the code alone decides.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// The console's mouse: the pointer in pixels from the top left, over an
// object as the main camera shows it, and the buttons held and let go; the
// touch controls step aside for it, as they do for a desktop mouse.
TEST_F(ConsoleRun, ThePointerAndTheMouseButtonsAreTheDesktopsMouse) {
    struct Case {
        const char* line;
        int code;
        const char* message;
    };
    // Columns run from 0 to width - 1, so x equal to the width is the first one off the screen.
    // The string is a named local because Case keeps a bare pointer into it.
    const std::string tooFar = "pointer " + std::to_string(Screen::width()) + " 5";
    for (const Case& c : std::vector<Case>{
             {"pointer 10", 2, "usage: pointer"},
             {"pointer left top", 2, "pointer takes pixels"},
             {tooFar.c_str(), 1, "is off the"},
             {"point Booth/Ghost", 1, "no object at path \"Booth/Ghost\""},
             {"point Booth/Manager", 1, "is not on the screen"},  // behind the eye
             {"mouse sideways left", 2, "usage: mouse"},
             {"mouse down middle", 2, "usage: mouse"},
             {"mouse move 5", 2, "usage: mouse move DX DY"},
         }) {
        SCOPED_TRACE(c.line);
        err.str("");
        EXPECT_EQ(Run(std::string("load Desk\n") + c.line + "\n"), c.code);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }

    // Shown is switched on first, so that finding it off after the pointer command proves the
    // command did it.
    TouchControls::SetShown(true);
    InputSystem& input = w.GetSystem<InputSystem>();
    const float h = static_cast<float>(Screen::height());
    ASSERT_EQ(Run("load Desk\npointer 10 20\nframes 1\n"), 0) << err.str();
    // The pointer sits at the pixel's centre, hence the halves. Scripts count y down from the top
    // while the input system counts up from the bottom, so row 20 becomes h - 20.5.
    EXPECT_EQ(input.pointer(), (Vec2{10.5f, h - 20.5f})) << "pixels counted from the top left";
    EXPECT_FALSE(TouchControls::Shown()) << "the touch controls step aside for a mouse";
    ASSERT_EQ(Run("mouse move 30 -5\nframes 1\n"), 0) << err.str();
    // Moves add to the last position in the script's downward y: 10 + 30 = 40 and 20 - 5 = 15,
    // which gives (40.5, h - 15.5).
    EXPECT_EQ(input.pointer(), (Vec2{40.5f, h - 15.5f})) << "right and up";
    ASSERT_EQ(Run("point Booth/Window\nframes 1\n"), 0) << err.str();
    const Vec3 window = Camera::main()->WorldToScreenPoint({0, 1, 2});
    EXPECT_NEAR(input.pointer().x, window.x, 0.01f);
    EXPECT_NEAR(input.pointer().y, window.y, 0.01f);
    // "right" is the key named "mouse 1". The button stays down after the script ends, and it
    // takes the "mouse up" of the next script to let it go.
    ASSERT_EQ(Run("mouse down right\nframes 2\n"), 0) << err.str();
    EXPECT_TRUE(input.Held(InputSystem::KeyName("mouse 1")));
    ASSERT_EQ(Run("mouse up right\nframes 1\n"), 0) << err.str();
    EXPECT_FALSE(input.Held(InputSystem::KeyName("mouse 1")));
    // TouchControls is shared by the whole program, so later tests find the controls shown.
    TouchControls::SetShown(true);
}

TEST_F(ConsoleRun, LogPrintsOnlyTheNewLines) {
    // This first "log" uses up whatever the load itself logged, and clearing out below drops it,
    // so "first" is the one new line left.
    ASSERT_EQ(Run("load Desk\nlog\n"), 0);
    Debug::Log("first");
    out.str("");
    // Two logs in a row print "first" once, since the first of them marks it as printed.
    ASSERT_EQ(Run("log\nlog\n"), 0);
    EXPECT_EQ(out.str(), "first\n");
}

TEST_F(ConsoleRun, QuitEndsTheScriptWithZero) {
    // Count is 2, so the expect would give 1 if it were reached. Code 0 shows that quit stopped
    // the script before it.
    EXPECT_EQ(Run("load Desk\nquit\nexpect Booth/Manager:ContentProbe.count == 99\n"), 0);
}

TEST_F(ConsoleRun, RefusedValuesAndMalformedLinesNameTheLine) {
    // "set store" writes to the installed store, so one held in memory keeps these values out of a
    // saved game on disk.
    Prefs::Install(Store::InMemory());
    // Closing from a destructor also covers the early returns an ASSERT makes.
    struct CloseStore {
        ~CloseStore() { Prefs::Close(); }
    } closeStore;
    struct Case {
        const char* line;
        int code;
        const char* message;
    };
    // Many values sit just past a limit: 86401 is one second over a day, -2147483649 one below the
    // lowest int, 32 one above the top layer. Others would look valid if cut down: 4294967297 is 2
    // to the 32nd plus 1, so its low 32 bits read as a single frame.
    for (const Case& c : std::vector<Case>{
             // a day of game time at most; numbers are never cut to fit
             {"wait 1e308", 1, "wait 1e308 is longer than a day of game time"},
             {"wait 86401", 1, "longer than a day"},
             {"wait 1e999", 1, "longer than a day"},
             {"frames 4294967297", 1, "frames 4294967297 is longer than a day of game time"},
             {"frames 3000000000", 1, "longer than a day"},
             {"frames 99999999999999999999999", 1, "longer than a day"},
             {"frames 1.5", 2, "frames takes a whole number"},
             // the saved game's ints and floats
             {"set store k float 1e39", 1, "1e39 is out of range for a float"},
             {"set store k float -1e39", 1, "out of range for a float"},
             {"set store k float 1e400", 1, "out of range for a float"},
             {"set store k float nan", 2, "not a number"},
             {"set store k int 3000000000", 1, "3000000000 is out of range for an int"},
             {"set store k int -2147483649", 1, "out of range for an int"},
             {"set store k int 99999999999999999999999", 1, "out of range for an int"},
             {"set store k int 2.5", 2, "not a whole number"},
             // an object's layer and name, as content takes them
             {"set Booth/Manager:GameObject.layer 99", 1, "layer takes a layer number 0 to 31"},
             {"set Booth/Manager:GameObject.layer 32", 1, "0 to 31"},
             {"set Booth/Manager:GameObject.layer -1", 1, "0 to 31"},
             {"set Booth/Manager:GameObject.layer 2.5", 1, "0 to 31"},
             {"set Booth/Manager:GameObject.layer 1e20", 1, "0 to 31"},
             {"set Booth/Manager:GameObject.layer Nowhere", 1, "0 to 31"},
             {"set Booth/Manager:GameObject.name \"\"", 1, "without '/', ':' or a NUL"},
             {"set Booth/Manager:GameObject.name a/b", 1, "without '/', ':' or a NUL"},
             {"set Booth/Manager:GameObject.name a:b", 1, "without '/', ':' or a NUL"},
             // malformed addresses are malformed lines, wherever they are read
             {"get Booth/Manager:ContentProbe.offset[1abc]", 2, "\"[1abc]\" is not an index"},
             {"set Booth/Manager:ContentProbe.offset[1abc] 3", 2, "is not an index"},
             {"expect Booth/Manager:ContentProbe.offset[x] == 0", 2, "is not an index"},
             {"get Booth/Manager:ContentProbe.offset[7]", 1, "index [7] is out of range"},
             // arguments of calls
             {"call Booth/Manager:ContentProbe.Add 1 2", 1, "Add takes one argument, not 2"},
             {"call Booth/Manager:ContentProbe.Add 3000000000", 1, "out of range for an int"},
             {"call Booth/Manager:ContentProbe.Bump 1", 1, "Bump takes no argument, not 1"},
             {"call Booth/Speaker:Announcer.Say hello", 1, "Say takes 3 arguments, not 1"},
             {"call Booth/Speaker:Announcer.Say hello soon 2", 1, "Say takes a float"},
             {"call Booth/Speaker:Announcer.Say hello 1e39 2", 1, "out of range for a float"},
         }) {
        SCOPED_TRACE(c.line);
        err.str("");
        // The third line is a witness: had the script gone on past the refused one, the key
        // "after" would hold 1.
        EXPECT_EQ(Run(std::string("load Desk\n") + c.line + "\nset store after int 1\n"), c.code);
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // message begin with the place.
        EXPECT_EQ(err.str().rfind("t.txt:2: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    GameObject* manager = w.FindPath("Booth/Manager");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->layer, 0) << "a refused layer leaves the object's";
    // -7 is the fallback for a missing key. No case above stores "k", so getting it back means the
    // key was never made.
    EXPECT_EQ(Prefs::GetInt("k", -7), -7) << "nothing refused reached the saved game";
    EXPECT_EQ(Prefs::GetInt("after", 0), 0) << "nothing ran after a refused line";

    // A key the saved game holds keeps its kind; deleted first, it takes another.
    err.str("");
    // The first line is accepted and stays in force; the refusal of the second doesn't undo it, so
    // wage is still 18 below.
    EXPECT_EQ(Run("set store wage int 18\nset store wage float 2.5\n"), 1);
    EXPECT_NE(err.str().find("t.txt:2: the saved game keeps \"wage\" as an int"), std::string::npos)
        << err.str();
    EXPECT_EQ(Prefs::GetInt("wage"), 18);
    EXPECT_EQ(Run("del store wage\nset store wage float 2.5\n"), 0) << err.str();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("wage"), 2.5f);

    // What content takes, the console takes.
    EXPECT_EQ(Run("load Desk\nset Booth/Manager:GameObject.layer 31\n"
                  "expect Booth/Manager:GameObject.layer == 31\n"
                  "set Booth/Manager:GameObject.layer \"UI\"\n"
                  "expect Booth/Manager:GameObject.layer == 5\n"
                  "set store k float 3.4e38\nset store i int -2147483648\n"
                  "expect store i == -2147483648\n"),
              0)
        << err.str();
}

TEST_F(ConsoleRun, CallPassesEveryArgumentAsTheMethodTakesIt) {
    // Quotes keep the words together as one argument. The method's parameter decides the
    // conversion, not the look of the text: 42 arrives as the string "42" because Say takes a
    // string first.
    ASSERT_EQ(Run("load Desk\ncall Booth/Speaker:Announcer.Say \"Papers, please.\" 0.5 3\n"
                  "expect Booth/Speaker:Announcer.said == \"Papers, please.\"\n"
                  "expect Booth/Speaker:Announcer.after == 0.5\n"
                  "expect Booth/Speaker:Announcer.times == 3\n"
                  "call Booth/Speaker:Announcer.Say 42 2 1\n"
                  "expect Booth/Speaker:Announcer.said == \"42\"\n"),
              0)
        << err.str();
}

TEST_F(ConsoleRun, SoundsListsTheClipsStartedSinceItWasLastUsed) {
    ASSERT_EQ(Run("load Desk\ncall Booth/Speaker:Announcer.Ring\nframes 1\n"
                  "expect played bell\ncall Booth/Speaker:Announcer.Ring\nframes 1\nsounds\n"),
              0)
        << err.str();
    // Both rings are listed although "expect played" ran between them: expect looks at the started
    // clips without using them up, while "sounds" does.
    EXPECT_EQ(out.str(), "bell from Booth/Speaker\nbell from Booth/Speaker\n");
    out.str("");
    ASSERT_EQ(Run("sounds\n"), 0);
    EXPECT_EQ(out.str(), "") << "only the clips started since the last sounds";
    err.str("");
    // With nothing started since the last "sounds", the failure says so; in the next script, where
    // a bell did ring, it names the clips that were started.
    EXPECT_EQ(Run("expect played bell\n"), 1);
    EXPECT_NE(err.str().find("t.txt:1: expect played bell failed: no clip started"),
              std::string::npos)
        << err.str();
    err.str("");
    EXPECT_EQ(Run("call Booth/Speaker:Announcer.Ring\nframes 1\nexpect played horn\n"), 1);
    EXPECT_NE(err.str().find("t.txt:3: expect played horn failed: the clips started were bell"),
              std::string::npos)
        << err.str();
    // Without a clip name the line is malformed, so it gives 2 and not the 1 of a failed expect.
    EXPECT_EQ(Run("expect played\n"), 2);
}

TEST_F(ConsoleRun, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The three bytes are the UTF-8 byte order mark. A hex escape takes in all hex digits that
    // follow, and here the "l" of "load" ends it. The lines also end in CR LF, and the CR must not
    // become part of "Desk" or "2".
    EXPECT_EQ(Run("\xEF\xBB\xBFload Desk\r\nexpect Booth/Manager:ContentProbe.count == 2\r\n"), 0)
        << err.str();
    err.str("");
    EXPECT_EQ(Run("load Desk\n\xEF\xBB\xBFload Desk\n"), 2) << "only at the very start";
}

namespace {

// The first word of each command the README's console table lists.
std::set<std::string> ReadmeCommands() {
    // If the file can't be opened, the loop never runs and the set comes back empty, which the
    // size check in the test below catches.
    std::ifstream f(std::string(DODUDUDUR_SOURCE_DIR) + "/README.md");
    std::string line;
    bool inTable = false;
    std::set<std::string> names;
    while (std::getline(f, line)) {
        // The table starts at its heading row and ends at the first line that doesn't begin with a
        // bar. The heading row has no backticks, so it adds no name.
        if (line.rfind("| Command |", 0) == 0) inTable = true;
        if (!inTable) continue;
        if (line.empty() || line[0] != '|') break;
        // Finds the bar that closes the first cell. One written as \| belongs to the cell's text,
        // so the search goes on past it. With no closing bar, the substr below takes the rest of
        // the line.
        size_t bar = line.find('|', 1);
        while (bar != std::string::npos && line[bar - 1] == '\\') bar = line.find('|', bar + 1);
        const std::string cell = line.substr(1, bar - 1);
        // A cell may hold several code spans, and each pass handles one pair of backticks. From
        // "`frames N`" the code is "frames N" and the name kept is "frames". The set folds forms
        // that share a first word into one.
        for (size_t at = cell.find('`'); at != std::string::npos;) {
            size_t end = cell.find('`', at + 1);
            if (end == std::string::npos) break;
            std::string code = cell.substr(at + 1, end - at - 1);
            names.insert(code.substr(0, code.find(' ')));
            at = cell.find('`', end + 1);
        }
    }
    return names;
}

}  // namespace

TEST_F(ConsoleRun, HelpListsEveryCommandTheReadmeDocuments) {
    ASSERT_EQ(Run("help\n"), 0) << err.str();
    std::set<std::string> listed;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        listed.insert(line.substr(0, line.find(' ')));
    const std::set<std::string> documented = ReadmeCommands();
    // Stops here when the table wasn't read, rather than comparing against an empty or partial
    // set.
    ASSERT_GT(documented.size(), 15u) << "the README's console table was not found";
    // Equality works both ways: a command missing from the README fails as surely as one it lists
    // that help doesn't.
    EXPECT_EQ(listed, documented);
    // A set drops repeats, so two help lines starting with the same word would leave it smaller
    // than the command list.
    EXPECT_EQ(listed.size(), Console::Commands().size()) << "one line a command";

    // One command's usage, as a malformed line is answered with.
    out.str("");
    ASSERT_EQ(Run("help frames\n"), 0);
    EXPECT_EQ(out.str(), "frames N  run the game N frames (at most a day of game time)\n");
    err.str("");
    EXPECT_EQ(Run("frames\n"), 2);
    EXPECT_NE(err.str().find("t.txt:1: usage: frames N"), std::string::npos) << err.str();
    // Help for an unknown command, or for two at once, counts as a malformed line.
    EXPECT_EQ(Run("help fly\n"), 2);
    EXPECT_EQ(Run("help wait frames\n"), 2);
}
