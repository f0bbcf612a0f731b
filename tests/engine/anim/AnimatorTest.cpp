// The animator over frames: triggers and bools moving between states, exit
// times, plays by name, cross-fades and layers, curves on children and on
// reflected fields, and events that fire once each time the playhead passes
// them. Time only moves by stepping the world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Runs Animator inside a World and watches what it does frame by frame. A test gets a controller
// from a content file or from inline JSON, Make puts it on an object with children and a probe,
// and the world is then stepped by kFrame, a sixtieth of a second. Results are read from the
// animator's state queries, from the transforms its curves move, and from AnimProbe, whose fields
// curves write and whose methods clip events call. State changes asked for between steps show only
// after the next step, so most requests are followed by one. Tolerances are mostly about one frame
// wide, because events and transitions land on whole frames.
constexpr float kFrame = 1.0f / 60.0f;

// Receives the clips' events and carries fields for curves to drive.
class AnimProbe : public Behaviour {
    ENG_COMPONENT(AnimProbe)
public:
    // The driven fields cover the kinds a curve can write: a float, a colour by channel, a bool, a
    // vector and an int. Their starting values differ from what the curves should produce, so a
    // curve that did nothing would show.
    float alpha = 1;
    Color tint = Color::White();
    bool lit = false;
    Vec3 offset{};
    int level = 0;
    // calls and times are filled together by Rec, so the same index in both describes one call.
    std::vector<std::string> calls;
    std::vector<double> times;
    // Say and Count store only their arguments. They don't go through Rec, so Calls() doesn't see
    // them.
    std::vector<std::string> said;
    std::vector<int> counts;
    // Set by a test to make CloseBar act on the animator while it is still delivering the event.
    // The pointer is borrowed, and the world owns the animator.
    Animator* playOnClose = nullptr;
    bool destroyOnClose = false;

    // Stamps the call with the world's time in the step that delivered it, which lets a test
    // measure how late an event came.
    void Rec(const char* what) {
        calls.emplace_back(what);
        times.push_back(gameObject()->world()->time().time);
    }
    void SpawnPapers() { Rec("SpawnPapers"); }
    void StepStart() { Rec("StepStart"); }
    void StepMid() { Rec("StepMid"); }
    // Records first, so the call is counted even when the handler goes on to change state or
    // destroy its own object.
    void CloseBar() {
        Rec("CloseBar");
        if (playOnClose) playOnClose->Play("Hidden");
        if (destroyOnClose) Destroy(gameObject());
    }
    void Say(std::string s) { said.push_back(std::move(s)); }
    void Count(int n) { counts.push_back(n); }
    [[nodiscard]] int Calls(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
    // These strings are what the clips' "field" and "function" entries refer to, in the inline
    // JSON and in the content files. Renaming one breaks those clips even though the code still
    // compiles.
    static void Reflect(ComponentBuilder<AnimProbe>& b) {
        b.Field("alpha", &AnimProbe::alpha)
            .Field("tint", &AnimProbe::tint)
            .Field("lit", &AnimProbe::lit)
            .Field("offset", &AnimProbe::offset)
            .Field("level", &AnimProbe::level)
            .Method("SpawnPapers", &AnimProbe::SpawnPapers)
            .Method("StepStart", &AnimProbe::StepStart)
            .Method("StepMid", &AnimProbe::StepMid)
            .Method("CloseBar", &AnimProbe::CloseBar)
            .Method("Say", &AnimProbe::Say)
            .Method("Count", &AnimProbe::Count);
    }
};
ENG_REGISTER(AnimProbe)

class AnimatorTest : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed load
    // therefore marks the test as failed and returns null, and the test carries on.
    std::shared_ptr<const AnimatorController> Load(const std::string& path) {
        std::string err;
        auto c = Assets::Load<AnimatorController>(path, err);
        EXPECT_TRUE(c) << err;
        return c;
    }
    // Same contract as Load, for controllers written in the test itself.
    std::shared_ptr<const AnimatorController> Parse(const std::string& text) {
        std::string err;
        auto c = AnimatorController::Parse(text, "inline", err);
        EXPECT_TRUE(c) << err;
        return c;
    }
    // An object with children "Body", "Hand", "Bar/Text", a probe and an animator.
    Animator* Make(std::shared_ptr<const AnimatorController> c, const char* name = "Citizen") {
        GameObject* go = world.CreateObject(name);
        world.CreateObject("Body", go->transform());
        world.CreateObject("Hand", go->transform());
        GameObject* bar = world.CreateObject("Bar", go->transform());
        world.CreateObject("Text", bar->transform());
        // Each Make repoints the fixture's probe at the newest object. A test that makes two
        // animators reads the second one's calls through it from then on.
        probe = go->AddComponent<AnimProbe>();
        Animator* a = go->AddComponent<Animator>();
        // Assigned after the component is added but before the world steps, so the first step
        // already runs with it.
        a->controller = std::move(c);
        return a;
    }
    // The path is relative to the animator's object, the same form the clips' "path" uses.
    Transform* Child(Animator* a, const char* path) { return a->transform()->Find(path); }
    // Counts over the whole log since the world was made, so a count that stays at 1 shows that no
    // later frame warned again.
    size_t Warnings(const std::string& text) { return world.log().Count(text); }

    World world;
    AnimProbe* probe = nullptr;
};

TEST_F(AnimatorTest, ATriggerEntersTheStateAndItsEventFiresOncePerVisit) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    world.StepFrames(3, kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetTrigger("took");
    world.Step(kFrame);
    ASSERT_TRUE(a->IsInState("Took"));
    // The playhead stands at the state's start in this step, so event times are measured from
    // here.
    const double entered = world.time().time;
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Took")) << "the trigger was used up by the transition";

    // One frame plus 0.7 s is about 0.72 s, short of the event at 0.8. The next 0.2 s brings it to
    // about 0.92, past it.
    world.Advance(0.7f, kFrame);
    EXPECT_EQ(probe->Calls("SpawnPapers"), 0);
    world.Advance(0.2f, kFrame);
    ASSERT_EQ(probe->Calls("SpawnPapers"), 1);
    // An event fires in the first step that reaches its time, so it can be up to one frame late.
    // The factor 1.01 leaves room for rounding.
    EXPECT_NEAR(probe->times[0] - entered, 0.8, kFrame * 1.01);

    // The clip ends at 1.5 s and its exit time takes the citizen back to Idle.
    world.Advance(0.7f, kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(probe->Calls("SpawnPapers"), 1);
    EXPECT_NEAR(Child(a, "Hand")->localPosition().z, 0.6f, 1e-4f) << "held at the last key";

    // The count goes from 1 to 2: entering the state anew makes its events due again.
    a->SetTrigger("took");
    world.Advance(1.0f, kFrame);
    EXPECT_EQ(probe->Calls("SpawnPapers"), 2) << "a second visit fires it again, once";
}

TEST_F(AnimatorTest, AnEventIsNotFiredAgainWhileAStateHoldsItsEnd) {
    Animator* a = Make(Load("test/anim/bar.json"), "ResultBar");
    a->SetBool("open", true);
    // Long enough to enter Open and reach the end of its clip, where CloseBar sits. The next three
    // seconds are spent holding that end, and the event must not repeat.
    world.Advance(1.1f, kFrame);
    ASSERT_TRUE(a->IsInState("Open"));
    EXPECT_EQ(probe->Calls("CloseBar"), 1);
    world.Advance(3.0f, kFrame);
    EXPECT_EQ(probe->Calls("CloseBar"), 1);
    EXPECT_GT(a->GetCurrentStateNormalizedTime(), 3.0f) << "normalised time runs on past the end";
}

TEST_F(AnimatorTest, ABoolWalksAndStopsWithACrossFadeBack) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    world.Step(kFrame);
    a->SetBool("walk", true);
    world.Step(kFrame);
    ASSERT_TRUE(a->IsInState("Walk"));
    // Walk's clip is 0.5 s long, so 0.125 s is a quarter of the cycle.
    world.Advance(0.125f, kFrame);
    EXPECT_NEAR(Child(a, "Body")->localPosition().y, 0.05f, 0.01f) << "halfway up the step";

    a->SetBool("walk", false);
    // One step is enough to start the fade but not to finish it, so both the state being left and
    // the one being entered can be seen.
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_TRUE(a->IsInState("Walk")) << "while fading, the current state is the one being left";
    EXPECT_TRUE(a->GetNextStateInfo().IsName("Idle"));
    world.Advance(0.25f, kFrame);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FALSE(a->GetBool("walk"));
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOnEveryPass) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    a->SetBool("walk", true);
    world.Step(kFrame);  // enters Walk: the event at 0 fires on entry
    EXPECT_EQ(probe->Calls("StepStart"), 1);
    // StepStart sits at 0 and StepMid at 0.25. The entry gave the first StepStart, the wrap at 0.5
    // gives the second, and StepMid comes at 0.25 and 0.75. The next wrap, at 1.0, is not reached.
    world.Advance(0.9f, kFrame);  // 0.25, 0.5 (wrap), 0.75 passed
    EXPECT_EQ(probe->Calls("StepStart"), 2);
    EXPECT_EQ(probe->Calls("StepMid"), 2);
    // Normalised time counts loops instead of wrapping: about 0.917 / 0.5 = 1.83. One frame is
    // 0.033 of a loop, within the tolerance.
    EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), (0.9f + kFrame) / 0.5f, 0.05f);

    // An event at a looping clip's very end fires at each pass's end, not on entry.
    Animator* b = Make(Parse(R"({"states": [{"name": "Spin", "loop": true, "clip": {
        "length": 0.5, "events": [{"time": 0.5, "function": "Count", "int": 1}]}}]})"),
                       "Spinner");
    world.Step(kFrame);
    EXPECT_TRUE(probe->counts.empty());
    // Ends at 0.5 and 1.0 are passed, and the one at 1.5 is not, hence two calls. The probe is now
    // the Spinner's, so the citizen's events don't mix in.
    world.Advance(1.1f, kFrame);
    EXPECT_EQ(probe->counts.size(), 2u);
    EXPECT_TRUE(b->IsInState("Spin"));
}

TEST_F(AnimatorTest, PlayByNameJumpsToTheTimeAskedAndSkipsEventsBeforeIt) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    world.Step(kFrame);
    a->Play("Took", 0, 0.6f);  // 0.9 s in: past SpawnPapers at 0.8 s
    EXPECT_TRUE(a->IsInState("Idle")) << "a play shows in the next animator step";
    world.Step(kFrame);
    ASSERT_TRUE(a->IsInState("Took"));
    // The step that carries out a play also moves the playhead by one frame, unlike a transition,
    // which shows its first frame at time 0. Here that gives 0.6 + (1/60) / 1.5, about 0.611.
    EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), 0.6f + kFrame / 1.5f, 1e-4f);
    EXPECT_NEAR(Child(a, "Hand")->localPosition().z, 0.6f * (0.6f + kFrame / 1.5f), 1e-3f);
    // Runs on to about 1.2 s. The event at 0.8 lies behind the starting point and must not be made
    // up for.
    world.Advance(0.3f, kFrame);
    EXPECT_EQ(probe->Calls("SpawnPapers"), 0);

    // Playing the current state without a time leaves it running; with 0 it restarts.
    a->SetBool("walk", true);  // else Walk fades back to Idle at once
    a->Play("Walk");
    world.Advance(0.2f, kFrame);
    const float nt = a->GetCurrentStateNormalizedTime();
    // With no time given, a play of the running state must not rewind it, so the normalised time
    // keeps growing from nt.
    a->Play("Walk");
    world.Step(kFrame);
    EXPECT_GT(a->GetCurrentStateNormalizedTime(), nt);
    a->Play("Walk", 0, 0.0f);
    world.Step(kFrame);
    EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), kFrame / 0.5f, 1e-4f);
    // The first Play and the restart at 0 each fire the event at 0. The stretch between them is
    // about 0.22 s, too short to wrap at 0.5 and add a third.
    EXPECT_EQ(probe->Calls("StepStart"), 2) << "entered twice from the start";
}

TEST_F(AnimatorTest, UnknownNamesWarnOncePerNameAndChangeNothing) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    world.Step(kFrame);
    // Each wrong name is used twice or checked on its own, and the searches include the quotes so
    // that only the exact name matches. A misused name is reported as a warning, so the error
    // count stays at 0.
    a->SetBool("wlak", true);
    a->SetBool("wlak", true);
    a->SetTrigger("took2");
    a->Play("Dance");
    a->Play("Dance");
    // The name exists but the type is wrong. The call is refused with its own message, and the
    // bool keeps its value.
    a->SetFloat("walk", 1.0f);  // a bool, not a float
    world.Step(kFrame);
    EXPECT_EQ(Warnings("\"wlak\""), 1u);
    EXPECT_EQ(Warnings("\"took2\""), 1u);
    EXPECT_EQ(Warnings("no state \"Dance\""), 1u);
    EXPECT_EQ(Warnings("is a bool, not a float"), 1u);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FALSE(a->GetBool("walk"));
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

// Exit times: a one-shot leaves when it reaches the time; a looping state
// with an exit time below 1 tries once a loop, when its playhead crosses it.
TEST_F(AnimatorTest, ExitTimesWaitForTheirPointInTheState) {
    // Intro tests the one-shot case and Loop the repeating one. Done has no clip and only marks
    // that the transition happened.
    Animator* a = Make(Parse(R"({
      "parameters": [{"name": "go", "type": "bool"}],
      "defaultState": "Intro",
      "states": [
        {"name": "Intro", "clip": {"length": 1.0}, "transitions": [{"to": "Loop", "exitTime": 1}]},
        {"name": "Loop", "clip": {"length": 1.0}, "loop": true,
         "transitions": [{"to": "Done", "exitTime": 0.5, "when": ["go"]}]},
        {"name": "Done"}
      ]})"));
    world.Advance(0.95f, kFrame);
    EXPECT_TRUE(a->IsInState("Intro"));
    // 0.95 s is short of Intro's end, and 1.05 s is past it.
    world.Advance(0.1f, kFrame);
    ASSERT_TRUE(a->IsInState("Loop"));

    world.Advance(0.65f, kFrame);  // past the loop's 0.5 with "go" still false
    a->SetBool("go", true);
    world.Advance(0.6f, kFrame);  // now at about 1.3 loops: 1.5 not yet crossed
    EXPECT_TRUE(a->IsInState("Loop"));
    // At about 1.6 loops the playhead has crossed 1.5 with "go" set. A test for "at or beyond 0.5"
    // instead of a crossing would have left as soon as "go" turned true, and the check before this
    // one would fail.
    world.Advance(0.3f, kFrame);
    EXPECT_TRUE(a->IsInState("Done"));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndTriggersThatWaitToBeUsed) {
    // None of these states has a clip. Such a state counts as one second long, and both Hit's exit
    // time and the normalised times below depend on that.
    Animator* a = Make(Parse(R"({
      "parameters": [{"name": "hit", "type": "trigger"}, {"name": "State", "type": "int"}],
      "defaultState": "Idle",
      "states": [{"name": "Idle"}, {"name": "Hit", "transitions": [{"to": "Idle", "exitTime": 1}]},
                 {"name": "Open", "transitions": [{"to": "Idle", "when": ["State < 1"]}]}],
      "anyState": [{"to": "Hit", "when": ["hit"]}, {"to": "Open", "when": ["State == 1"]}]})"));
    a->SetTrigger("hit");
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Hit"));
    a->SetTrigger("hit");  // any-state can't re-enter Hit itself: the trigger waits
    world.Advance(0.5f, kFrame);
    EXPECT_TRUE(a->IsInState("Hit"));
    EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), 0.5f + kFrame, 0.02f) << "not restarted";
    world.Advance(0.55f, kFrame);  // Hit ends, Idle is entered, the waiting trigger fires
    EXPECT_TRUE(a->IsInState("Hit"));
    // Hit is only part-way through, yet the any-state transition leaves it at once, without
    // waiting for its exit time.
    a->SetInteger("State", 1);
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Open"));
    // The condition State == 1 holds in every one of these frames, so a self-transition would
    // restart Open again and again.
    world.Advance(0.5f, kFrame);
    EXPECT_TRUE(a->IsInState("Open")) << "no any-state transition back into the same state";
    // Open is left by its own transition, since State < 1 now holds and neither any-state
    // condition does.
    a->SetInteger("State", 0);
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, CurvesDriveChildrenActiveFlagsAndReflectedFields) {
    // The result bar: a child switched on by a step curve, a child's position
    // and rotation, a probe's fields on the child, and the close event at the end.
    Animator* a = Make(Parse(R"({
      "parameters": [{"name": "open", "type": "bool"}],
      "defaultState": "Hidden",
      "states": [
        {"name": "Hidden", "transitions": [{"to": "Open", "when": ["open"]}]},
        {"name": "Open", "clip": {
          "length": 1.0,
          "curves": [
            {"path": "Bar", "property": "active", "keys": [[0, false], [0.1, true]]},
            {"path": "Bar/Text", "property": "position", "keys": [[0, [0, -1, 0]], [0.5, [0, 1, 0]]]},
            {"path": "Bar/Text", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
            {"component": "AnimProbe", "field": "alpha", "keys": [[0, 0], [1, 1]]},
            {"component": "AnimProbe", "field": "tint.g", "keys": [[0, 1], [1, 0]]},
            {"component": "AnimProbe", "field": "lit", "keys": [[0, false], [0.5, true]]},
            {"component": "AnimProbe", "field": "offset", "keys": [[0, [0, 0, 0]], [1, [2, 4, 6]]]},
            {"component": "AnimProbe", "field": "level", "keys": [[0, 0], [1, 12]]}],
          "events": [{"time": 0.25, "function": "Say", "string": "open"},
                     {"time": 0.5, "function": "Count", "int": 7},
                     {"time": 1.0, "function": "CloseBar"}]}}]})"));
    // The bar is created active, so finding it off after the entry step shows that the curve's
    // first key was written.
    GameObject* bar = Child(a, "Bar")->gameObject();
    world.Step(kFrame);
    a->SetBool("open", true);
    world.Step(kFrame);  // a transition enters at the state's start: the bar is still off
    ASSERT_TRUE(a->IsInState("Open"));
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(Child(a, "Bar/Text")->localPosition().y, -1.0f);

    // Halfway between the text's keys, y = -1 + 0.5 * 2 = 0. The curves that last a second are a
    // quarter done: rotation 90 * 0.25 = 22.5, green 1 - 0.25 = 0.75, offset z 6 * 0.25 = 1.5,
    // level 12 * 0.25 = 3. The bool doesn't blend and waits for its key at 0.5.
    world.Advance(0.25f, kFrame);  // 0.25 s into the state
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_NEAR(Child(a, "Bar/Text")->localPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(Child(a, "Bar/Text")->localEulerAngles().z, 22.5f, 0.5f);
    EXPECT_NEAR(probe->alpha, 0.25f, 0.01f);
    EXPECT_NEAR(probe->tint.g, 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(probe->tint.r, 1.0f) << "the other channels are left alone";
    EXPECT_FALSE(probe->lit);
    EXPECT_NEAR(probe->offset.z, 1.5f, 0.05f);
    EXPECT_EQ(probe->level, 3) << "an int field reads the rounded value";
    EXPECT_EQ(probe->said, std::vector<std::string>{"open"});

    // Now at 0.75 s: past the key and the event at 0.5, but before the closing event at 1.0.
    world.Advance(0.5f, kFrame);
    EXPECT_TRUE(probe->lit);
    EXPECT_EQ(probe->counts, std::vector<int>{7});
    EXPECT_EQ(probe->Calls("CloseBar"), 0);
    // Passes the end at 1.0. Alpha must rest on its last key and not run beyond it.
    world.Advance(0.3f, kFrame);
    EXPECT_EQ(probe->Calls("CloseBar"), 1);
    EXPECT_NEAR(probe->alpha, 1.0f, 1e-4f);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(AnimatorTest, AClipFileDrivesAChildPathAndCallsItsEndEvent) {
    Animator* a = Make(Load("test/anim/bar.json"), "ResultBar");
    a->SetBool("open", true);
    world.Advance(0.55f, kFrame);
    EXPECT_TRUE(Child(a, "Bar")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Child(a, "Bar/Text")->localPosition().y, 1.0f) << "past the last key";
    // About 1.05 s in total, just past the clip's end, where its event waits.
    world.Advance(0.5f, kFrame);
    EXPECT_EQ(probe->Calls("CloseBar"), 1);
}

TEST_F(AnimatorTest, AnEventHandlerMayPlayAnotherStateOrDestroyTheObject) {
    Animator* a = Make(Load("test/anim/bar.json"), "ResultBar");
    probe->playOnClose = a;
    a->SetBool("open", true);
    world.Step(kFrame);
    // Cleared once Open has been entered, so that the bool is no longer set when the handler plays
    // Hidden. The event still arrives, which shows that clearing it didn't cut Open short.
    a->SetBool("open", false);
    world.Advance(1.1f, kFrame);
    EXPECT_EQ(probe->Calls("CloseBar"), 1);
    EXPECT_TRUE(a->IsInState("Hidden"));

    Animator* b = Make(Load("test/anim/bar.json"), "Second");
    // The probe is the second object's by now; the first keeps its own settings.
    probe->destroyOnClose = true;
    b->SetBool("open", true);
    world.Advance(1.1f, kFrame);
    EXPECT_EQ(world.Find("Second"), nullptr);
    // Further frames after the destruction would log an error if the world still tried to run the
    // object. Neither b nor probe may be used from here on.
    world.Advance(0.2f, kFrame);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(AnimatorTest, UnscaledAnimatorsMoveWhileTheGameIsPaused) {
    Animator* scaled = Make(Load("test/anim/citizen.json"), "Scaled");
    Animator* menu = Make(Load("test/anim/citizen.json"), "Menu");
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    scaled->Play("Took");
    menu->Play("Took");
    // Scaled time stops while the frames go on. The scaled animator enters Took but stays at 0,
    // and the other covers 1.0 of the clip's 1.5 s.
    world.time().timeScale = 0;
    world.Advance(1.0f, kFrame);
    EXPECT_FLOAT_EQ(scaled->GetCurrentStateNormalizedTime(), 0.0f);
    EXPECT_NEAR(menu->GetCurrentStateNormalizedTime(), 1.0f / 1.5f, 0.02f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    Animator* a = Make(Parse(R"({
      "parameters": [{"name": "run", "type": "float", "default": 2}],
      "states": [{"name": "S", "clip": {"length": 4}, "speed": 0.5, "speedParameter": "run"}]})"));
    // The animator's speed, the state's speed and the speed parameter multiply: 3 * 0.5 * 2 = 3
    // clip seconds per world second, which is 0.75 of the 4 s clip. "run" isn't set, so this also
    // shows that its default is used.
    a->speed = 3;
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 3.0f * 0.5f * 2.0f / 4.0f, 0.02f);
}

TEST_F(AnimatorTest, CrossFadesAndLayersBlendByWeight) {
    Animator* a = Make(Parse(R"({
      "layers": [
        {"name": "Base", "defaultState": "Low", "states": [
          {"name": "Low", "clip": {"curves": [{"path": "Hand", "property": "position.x", "keys": [[0, 0]]}]}},
          {"name": "High", "clip": {"curves": [{"path": "Hand", "property": "position.x", "keys": [[0, 10]]}]}}]},
        {"name": "Pose", "weight": 0, "states": [
          {"name": "Up", "clip": {"curves": [{"path": "Body", "property": "position.y", "keys": [[0, 4]]},
                                             {"path": "Hand", "property": "position.x", "keys": [[0, 20]]}]}}]}
      ]})"));
    Transform* hand = Child(a, "Hand");
    Transform* body = Child(a, "Body");
    // Gives the body a value of its own before the first step. The base layer has no curve for it,
    // so the upper layer must blend over this 1.
    body->SetLocalPosition({0, 1, 0});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(hand->localPosition().x, 0.0f);

    a->CrossFadeInFixedTime("High", 1.0f);
    world.Step(kFrame);
    // Together with the step above, half of the one-second fade: 0.5 * 0 + 0.5 * 10 = 5. One frame
    // moves the value by about 0.17, inside the tolerance.
    world.Advance(0.5f - kFrame, kFrame);
    EXPECT_NEAR(hand->localPosition().x, 5.0f, 0.2f);
    EXPECT_TRUE(a->IsInState("Low"));
    world.Advance(0.6f, kFrame);
    EXPECT_TRUE(a->IsInState("High"));
    EXPECT_FLOAT_EQ(hand->localPosition().x, 10.0f);

    EXPECT_EQ(a->GetLayerIndex("Pose"), 1);
    a->SetLayerWeight(1, 0.25f);
    // Hand: 10 + 0.25 * (20 - 10) = 12.5. Body: 1 + 0.25 * (4 - 1) = 1.75. Several frames are run
    // because blending over the last frame's result would creep upwards, from 1.75 to about 2.31
    // on the next frame, instead of staying put.
    world.StepFrames(5, kFrame);
    EXPECT_NEAR(hand->localPosition().x, 12.5f, 1e-3f) << "over the base layer";
    EXPECT_NEAR(body->localPosition().y, 1.75f, 1e-3f) << "over the value it had";
}

TEST_F(AnimatorTest, AParameterCurveFeedsAFloatTheGameReads) {
    Animator* a = Make(Parse(R"({
      "parameters": [{"name": "IsKnifeAttacking", "type": "float"}],
      "states": [{"name": "Swing", "clip": {"length": 1, "loop": true, "curves": [
        {"parameter": "IsKnifeAttacking", "keys": [[0, 0], [0.5, 1], [1, 0]]}]}}]})"));
    // Halfway to the key at 0.5, so the parameter reads about 0.5. The curve climbs by 0.033 a
    // frame, which the tolerance covers.
    world.Advance(0.25f, kFrame);
    EXPECT_NEAR(a->GetFloat("IsKnifeAttacking"), 0.5f, 0.04f);
    world.Advance(0.25f, kFrame);
    EXPECT_NEAR(a->GetFloat("IsKnifeAttacking"), 1.0f, 0.04f);
}

TEST_F(AnimatorTest, SwitchingOffAndOnStartsOverUnlessItKeepsItsState) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    a->SetBool("walk", true);
    world.Advance(0.3f, kFrame);
    ASSERT_TRUE(a->IsInState("Walk"));
    a->gameObject()->SetActive(false);
    world.Advance(0.3f, kFrame);
    a->gameObject()->SetActive(true);
    world.Step(kFrame);
    EXPECT_TRUE(a->GetBool("walk")) << "parameters keep their values";
    EXPECT_TRUE(a->IsInState("Walk")) << "restarted in Idle, walked straight on";
    // Had the state been kept, the time would be well above 0.5 after 0.3 s of a 0.5 s clip.
    EXPECT_LT(a->GetCurrentStateNormalizedTime(), 0.1f);

    a->keepStateOnDisable = true;
    world.Advance(0.2f, kFrame);
    const float nt = a->GetCurrentStateNormalizedTime();
    // Switches off the component this time, not the object. The half second spent off isn't caught
    // up: the resumed time is nt plus a single frame.
    a->SetEnabled(false);
    world.Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(a->GetCurrentStateNormalizedTime(), nt) << "a switched-off animator is still";
    a->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), nt + kFrame / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, MissingOrDestroyedTargetsWarnOnceAndAreFoundAgain) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    Destroy(Child(a, "Hand")->gameObject());
    a->SetTrigger("took");
    // About thirty frames run with the hand gone, and the curve's missing target is reported just
    // once.
    world.Advance(0.5f, kFrame);
    EXPECT_EQ(Warnings("no object \"Hand\""), 1u);
    EXPECT_EQ(world.log().ErrorCount(), 0u);

    // A new hand: found when the next state is entered.
    GameObject* hand = world.CreateObject("Hand", a->transform());
    world.Advance(1.2f, kFrame);  // back to Idle
    a->SetTrigger("took");
    // Half of the 1.5 s clip, where z is half of its final 0.6. The count staying at 1 shows that
    // the second visit found the new hand.
    world.Advance(0.75f, kFrame);
    EXPECT_NEAR(hand->transform()->localPosition().z, 0.3f, 0.02f);
    EXPECT_EQ(Warnings("no object \"Hand\""), 1u);
}

TEST_F(AnimatorTest, AnotherControllerKeepsTheParametersItShares) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    a->SetBool("walk", true);
    // Lets the first controller run with the value before it is swapped out.
    world.Step(kFrame);
    a->controller = Parse(
        R"({"parameters": [{"name": "walk", "type": "bool"}, {"name": "x", "type": "float", "default": 3}],
                               "states": [{"name": "Other"}]})");
    // The new controller starts in its own default state. "walk" exists in both with the same type
    // and carries over, while "x" is new and takes its default of 3.
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Other"));
    EXPECT_TRUE(a->GetBool("walk"));
    EXPECT_FLOAT_EQ(a->GetFloat("x"), 3.0f);
}

TEST_F(AnimatorTest, EventsWithNoReceiverWarnOnce) {
    Animator* a = Make(Parse(R"({"states": [{"name": "S", "clip": {"length": 0.1, "loop": true,
        "events": [{"time": 0.05, "function": "Nobody"}]}}]})"));
    // The 0.1 s loop passes the event about five times, at 0.05, 0.15 and so on, yet the log gets
    // one warning and the state plays on.
    world.Advance(0.5f, kFrame);
    EXPECT_EQ(Warnings("\"Nobody\""), 1u);
    EXPECT_TRUE(a->IsInState("S"));
}

TEST_F(AnimatorTest, CallsByNameReachTheAnimator) {
    Animator* a = Make(Load("test/anim/citizen.json"));
    // The argument is passed as a std::string, the form in which a call made by name carries its
    // text.
    a->CallMethod("SetTrigger", std::string("took"));
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Took"));
    // Play gets the name alone, without a layer or a time. "walk" isn't set, so Walk may start to
    // fade out, but it still counts as the current state during a fade.
    a->CallMethod("Play", std::string("Walk"));
    world.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Walk"));
}

}  // namespace
