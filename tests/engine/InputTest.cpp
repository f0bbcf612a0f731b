// Virtual buttons over frames: a press is down for one frame, held while
// held, up on the frame it is let go; axes are clamped and kept.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerWish.h"

using namespace eng;

namespace {
struct Sample {
    bool down, held, up;
};
// The Input calls are static and take no world. They report what the latest Step made visible, so
// a press made since then does not show yet.
Sample Read(const char* b) {
    return {Input::GetButtonDown(b), Input::GetButton(b), Input::GetButtonUp(b)};
}
// A failure is reported at a line in here, the same for every caller, so the frame number is what
// tells which step went wrong.
void Expect(Sample s, bool down, bool held, bool up, int frame) {
    EXPECT_EQ(s.down, down) << "frame " << frame;
    EXPECT_EQ(s.held, held) << "frame " << frame;
    EXPECT_EQ(s.up, up) << "frame " << frame;
}
}  // namespace

TEST(Input, APressIsDownOneFrameThenUp) {
    World w;
    auto& in = w.GetSystem<InputSystem>();
    w.Step(0.016f);
    in.PressButton("hand");
    Expect(Read("hand"), false, false, false, 0);  // nothing before the next frame
    w.Step(0.016f);
    Expect(Read("hand"), true, true, false, 1);
    w.Step(0.016f);
    Expect(Read("hand"), false, false, true, 2);
    w.Step(0.016f);
    Expect(Read("hand"), false, false, false, 3);
}

TEST(Input, HoldAndReleaseOverFrames) {
    World w;
    auto& in = w.GetSystem<InputSystem>();
    in.HoldButton("drag");
    w.Step(0.016f);
    Expect(Read("drag"), true, true, false, 1);
    w.StepFrames(3, 0.016f);
    Expect(Read("drag"), false, true, false, 4);
    in.HoldButton("drag");  // already held: no second "down"
    w.Step(0.016f);
    Expect(Read("drag"), false, true, false, 5);
    in.ReleaseButton("drag");
    w.Step(0.016f);
    Expect(Read("drag"), false, false, true, 6);
}

TEST(Input, AHoldAndReleaseBetweenTwoFramesStillShowsDown) {
    World w;
    auto& in = w.GetSystem<InputSystem>();
    in.HoldButton("stamp");
    // Both calls come before a step, yet the release does not wipe out the hold: frame 1 shows
    // down and held, and the up waits for frame 2.
    in.ReleaseButton("stamp");
    w.Step(0.016f);
    Expect(Read("stamp"), true, true, false, 1);
    w.Step(0.016f);
    Expect(Read("stamp"), false, false, true, 2);
}

TEST(Input, AxesAreClampedAndKeysLiveApart) {
    World w;
    auto& in = w.GetSystem<InputSystem>();
    in.SetAxis("Horizontal", 3.0f);
    in.SetAxis("Vertical", -0.25f);
    // A delta and a set value differ in how long they last: after the second step MX falls from
    // 0.5 to 0 while Vertical still reads -0.25.
    in.AddAxisDelta("MX", 0.5f);
    in.PressKey("Tab");
    w.Step(0.016f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("MX"), 0.5f);
    // The key was pressed as Tab and is asked for as tab and later as TAB, so case does not matter
    // for keys. A button of the same name stays untouched.
    EXPECT_TRUE(Input::GetKeyDown("tab"));
    EXPECT_FALSE(Input::GetButton("tab"));
    w.Step(0.016f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("MX"), 0.0f) << "deltas last one frame";
    EXPECT_TRUE(Input::GetKeyUp("TAB"));
}

// The pointer's wishes: the most covering one that holds wins, the desk
// (free) when none does, and a wish goes with the component that made it.
namespace {
struct WishOwner : eng::Behaviour {
    ENG_COMPONENT(WishOwner)
};
ENG_REGISTER(WishOwner)
}  // namespace

TEST(PointerWishes, TheMostCoveringWishThatHoldsWins) {
    eng::World w;
    auto& wishes = w.GetSystem<eng::PointerWishes>();
    EXPECT_EQ(wishes.Current(), eng::PointerState::Desk);
    bool walking = true, computer = false, panel = false;
    eng::GameObject* officer = w.CreateObject("Officer");
    wishes.Add(officer->AddComponent<WishOwner>(), eng::PointerState::Walking,
               [&] { return walking; });
    // A null owner ties the wish to no component, so its condition alone decides whether it
    // counts.
    wishes.Add(nullptr, eng::PointerState::Computer, [&] { return computer; });
    wishes.Add(nullptr, eng::PointerState::Panel, [&] { return panel; });
    struct Case {
        bool walking, computer, panel;
        eng::PointerState want;
    } cases[] = {{true, false, false, eng::PointerState::Walking},
                 {true, true, false, eng::PointerState::Computer},
                 {true, true, true, eng::PointerState::Panel},
                 {false, false, false, eng::PointerState::Desk}};
    for (const Case& c : cases) {
        // The lambdas hold these three by reference and Current asks them when called, so a new
        // case needs no step in between.
        walking = c.walking, computer = c.computer, panel = c.panel;
        EXPECT_EQ(wishes.Current(), c.want) << c.walking << c.computer << c.panel;
    }
    // Walking is set back to true so that its condition holds; only the loss of its owner can then
    // bring the answer back to Desk.
    walking = true, computer = panel = false;
    eng::Destroy(officer);
    // Destroy only queues the officer, so a frame has to run before he and his wish are gone.
    w.StepFrames(1);
    EXPECT_EQ(wishes.Current(), eng::PointerState::Desk) << "the officer's wish went with him";
}
