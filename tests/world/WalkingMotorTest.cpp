// The walking officer's motor and look: the freeze, walking and running by
// the stick, the view widening for a run, footsteps by the ground under him,
// the sensitivity slider and the tilt's limits.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "WalkFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/ui/Slider.h"
#include "world/WalkingLook.h"

using world_test::kFrame;
using world_test::Walk;

namespace {
// Feeds axes and buttons to the walking officer frame by frame and checks where he goes, how he
// turns, how wide the view is and which sounds were played. Vertical and Horizontal are set once
// and hold over the frames that follow, so a test lets go by setting them to 0; MX and MY are set
// again before each frame. The body's rotation carries the turn and the eye's local rotation the
// tilt, so the two are measured apart. Flat leaves height out, so settling on the ground does not
// count as walking.
float Flat(eng::Vec3 a, eng::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

TEST_F(Walk, StuckHeStaysInPlaceButStillFallsToTheGround) {
    player->transform()->SetPosition({0, 3.0f, 0});
    w.Step(kFrame);
    // Frozen while still in the air, so the checks below see the fall go on while the stick does
    // nothing.
    motor->stuck = true;
    In().SetAxis("Vertical", 1);
    In().SetAxis("Horizontal", 1);
    w.Advance(2.0f);
    const eng::Vec3 p = player->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_NEAR(p.y, 0.9f, 0.06f) << "standing on the grass";
    EXPECT_TRUE(motor->grounded());
    // Both axes are at 1, which would mean running if he were free.
    EXPECT_FALSE(motor->handAnimator->GetBool("run")) << "a held officer shows no running";

    motor->stuck = false;
    // The axes were never let go, so clearing the flag is enough to set him moving.
    w.Advance(0.5f);
    EXPECT_GT(player->transform()->position().z, 0.5f) << "let go, he walks again";
}

TEST_F(Walk, TheStickWalksUpTo07AndRunsAboveWithTheHandShowingIt) {
    struct Case {
        float stick;
        bool walking;
        float speed;
    };
    // 0.7 itself still walks and 0.71 already runs, so the limit belongs to walking.
    const Case cases[] = {{0.7f, true, motor->walkSpeed}, {0.71f, false, motor->runSpeed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        StandAt(0, -2);
        In().SetAxis("Vertical", c.stick);
        // He gets going before the start point is taken; the distance over the next 1.0 s then
        // equals his speed.
        w.Advance(0.2f);
        const eng::Vec3 from = player->transform()->position();
        w.Advance(1.0f);
        EXPECT_EQ(motor->walking, c.walking);
        EXPECT_EQ(motor->handAnimator->GetBool("run"), !c.walking);
        // The move is along his facing at the full speed, whatever the push.
        EXPECT_NEAR(Flat(player->transform()->position(), from), c.speed, 0.15f);
        // StandAt runs 0.3 s of frames, so a stick still pushed would carry him off the next row's
        // start.
        In().SetAxis("Vertical", 0);
        w.Advance(0.2f);
    }
}

TEST_F(Walk, FootstepsFollowTheGroundAndNeverRepeatTheLastClip) {
    // Walking over the grass steps on grass; the first clip is never the
    // first one played.
    StandAt(0, -2.5f);
    In().SetAxis("Vertical", 0.5f);
    w.Advance(2.5f);
    In().SetAxis("Vertical", 0);
    std::vector<std::string> steps = Footsteps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NE(steps[0], "sounds/footstep_grass_1.wav");
    // An rfind from position 0 that returns 0 means the name begins with this text.
    for (const auto& s : steps) EXPECT_EQ(s.rfind("sounds/footstep_grass_", 0), 0u) << s;

    // Only x differs between the rows, each one a strip of other ground; the empty name marks the
    // strip that makes no sound.
    const std::pair<float, const char*> grounds[] = {
        {0, "grass"}, {4, "asphalt"}, {-4, "dirt"}, {9.6f, ""}};
    for (const auto& [x, kind] : grounds) {
        SCOPED_TRACE(kind);
        StandAt(x, 0);
        const size_t before = Footsteps().size();
        // Calling the method directly gives 40 steps on one spot without walking off the strip,
        // and so 39 neighbouring pairs to compare.
        for (int i = 0; i < 40; ++i) motor->PlayFootStepAudio();
        w.Step(kFrame);
        steps = Footsteps();
        // The record keeps growing through the test, so the steps from before this row are cut off
        // first.
        steps.erase(steps.begin(), steps.begin() + static_cast<long>(before));
        if (*kind == '\0') {
            EXPECT_TRUE(steps.empty()) << "bare concrete makes no sound";
            continue;
        }
        ASSERT_EQ(steps.size(), 40u);
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NE(steps[i].find(kind), std::string::npos) << steps[i];
            if (i > 0) {
                EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
            }
        }
    }
}

TEST_F(Walk, AGroundWithOneClipPlaysItAndOneWithNonePlaysNothing) {
    StandAt(0, 0);
    std::string err;
    auto one = eng::Assets::Load<eng::AudioClip>("sounds/footstep_wood_2.wav", err);
    ASSERT_TRUE(one) << err;
    // A wood clip in the grass list shows that the sound comes from the list as it is now. With
    // one clip there is no other to pick, so it has to repeat.
    motor->grassFootsteps = {one};
    for (int i = 0; i < 3; ++i) motor->PlayFootStepAudio();
    w.Step(kFrame);
    EXPECT_EQ(Footsteps(), std::vector<std::string>(3, "sounds/footstep_wood_2.wav"));
    motor->grassFootsteps.clear();
    motor->PlayFootStepAudio();
    w.Step(kFrame);
    // Still the three from before: an empty list adds nothing.
    EXPECT_EQ(Footsteps().size(), 3u);
}

TEST_F(Walk, TheSliderScalesTurningAndAtZeroTheViewCannotTurn) {
    eng::GameObject* g = w.CreateObject("Sensitivity");
    auto* slider = g->AddComponent<eng::Slider>();
    WalkingLook* look = motor->look.get();
    ASSERT_NE(look, nullptr);
    look->sensivitySlider = slider;
    for (float value : {0.0f, 1.0f}) {
        SCOPED_TRACE(value);
        slider->SetValue(value);
        StandAt(0, 0);
        const eng::Quat body = player->transform()->rotation();
        // The local rotation leaves out the body's turn, which would otherwise show up as tilt.
        const eng::Quat head = Eye()->localRotation();
        for (int i = 0; i < 30; ++i) {
            In().SetAxis("MX", 1);
            In().SetAxis("MY", 1);
            w.Step(kFrame);
        }
        In().SetAxis("MX", 0);
        In().SetAxis("MY", 0);
        const float turned = eng::Quat::Angle(body, player->transform()->rotation());
        const float tilted = eng::Quat::Angle(head, Eye()->localRotation());
        if (value == 0) {
            EXPECT_NEAR(turned, 0, 1e-3);
            EXPECT_NEAR(tilted, 0, 1e-3);
        } else {
            // 2 × sensitivity 2 × 0.5 s of frames.
            EXPECT_NEAR(turned, 2.0f, 0.1f);
            EXPECT_NEAR(tilted, 2.0f, 0.1f);
        }
    }
}

TEST_F(Walk, TheTiltStopsAtStraightUpAndStraightDown) {
    WalkingLook* look = motor->look.get();
    // At the rate worked out in the slider test, with the slider at 1, this is 2 × 400 / 60, about
    // 13° a frame, so 90° is reached within the first few of the 60 frames and the rest push
    // against the limit.
    look->YSensitivity = 400;
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        StandAt(0, 0);
        float most = 0;
        for (int i = 0; i < 60; ++i) {
            In().SetAxis("MY", dir);
            w.Step(kFrame);
            const float pitch = WalkingLook::Pitch(Eye()->localRotation());
            // Checked in every frame, so even a single frame beyond the limit fails, not just the
            // final pose.
            EXPECT_LE(std::abs(pitch), 90.0f + 1e-3f);
            most = std::max(most, std::abs(pitch));
        }
        EXPECT_NEAR(most, 90.0f, 1e-2f) << "it does reach the limit";
        // Upward tilt is a negative pitch: with dir 1 the pitch ends near -90, with dir -1 near
        // 90, and the product is below 0 both times.
        EXPECT_LT(WalkingLook::Pitch(Eye()->localRotation()) * dir, 0) << "up tilts up";
    }
    In().SetAxis("MY", 0);
}

// The bus stop's timetable, opened with "keye", holds the look: neither the
// body's turn nor the eyes' tilt follows the mouse while it is up.
TEST_F(Walk, TheBusFreezeStopsEveryLook) {
    StandAt(8, 9.5f);
    Look("Town/BusStop");
    // Closed before the press, so the check after it proves that the press opened the panel.
    ASSERT_FALSE(Shown("Town/Canvas/BusPanel"));
    Press("keye");
    ASSERT_TRUE(Shown("Town/Canvas/BusPanel")) << "the timetable is open";
    const eng::Quat body = player->transform()->rotation();
    const eng::Quat head = Eye()->localRotation();
    for (int i = 0; i < 20; ++i) {
        In().SetAxis("MX", 1);
        In().SetAxis("MY", 1);
        w.Step(kFrame);
    }
    In().SetAxis("MX", 0);
    In().SetAxis("MY", 0);
    EXPECT_NEAR(eng::Quat::Angle(body, player->transform()->rotation()), 0, 1e-3);
    EXPECT_NEAR(eng::Quat::Angle(head, Eye()->localRotation()), 0, 1e-3);
}

// Walking, breaking into a run widens the view by the kick; slowing to a
// walk narrows it back, each over the kick's time.
TEST_F(Walk, TheViewWidensForARunAndNarrowsBackForAWalk) {
    StandAt(0, -3);
    eng::Camera* cam = motor->camera.get();
    const float base = cam->fieldOfView;
    // The kick has to be far larger than the 0.01 tolerance below, or widening could not be told
    // from standing still.
    ASSERT_GT(motor->fovKickAmount, 1);
    // 0.5 is under the 0.7 limit, so he sets off at a walk, and starting to move must not widen
    // the view by itself.
    In().SetAxis("Vertical", 0.5f);
    w.Advance(0.3f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, base) << "walking off, the view stays";
    In().SetAxis("Vertical", 1);
    // The extra 0.2 s lets the widening finish before the angle is read.
    w.Advance(motor->fovKickTime + 0.2f);
    ASSERT_FALSE(motor->walking);
    EXPECT_NEAR(cam->fieldOfView, base + motor->fovKickAmount, 0.01f) << "running";
    In().SetAxis("Vertical", 0.5f);
    w.Advance(motor->fovKickTime + 0.2f);
    ASSERT_TRUE(motor->walking);
    EXPECT_NEAR(cam->fieldOfView, base, 0.01f) << "walking";
    In().SetAxis("Vertical", 0);
}

// The options menu's lock holds the body's turn and the eyes' tilt alike,
// and the look comes back once it is lifted.
TEST_F(Walk, TheOptionsMenuLockHoldsTheLookUntilItIsLifted) {
    struct Case {
        const char* axis;
        bool body;  // MX turns the body, MY tilts the eyes
    };
    for (const Case& c : {Case{"MX", true}, Case{"MY", false}}) {
        SCOPED_TRACE(c.axis);
        StandAt(0, 0);
        // MX shows on the body and MY on the eyes, so each row measures the transform its axis
        // moves.
        eng::Transform* turned = c.body ? player->transform() : Eye();
        auto feed = [&] {
            for (int i = 0; i < 20; ++i) {
                In().SetAxis(c.axis, 1);
                w.Step(kFrame);
            }
            // The axis goes back to 0 and one more frame runs, so no push is left over when the
            // lock changes.
            In().SetAxis(c.axis, 0);
            w.Step(kFrame);
        };
        const eng::Quat before = turned->rotation();
        // The flag is static and outlives this world, which is why the fixture's TearDown clears
        // it as well.
        shell::LookLock::mouseStuck = true;
        feed();
        EXPECT_NEAR(eng::Quat::Angle(before, turned->rotation()), 0, 1e-3) << "locked";
        shell::LookLock::mouseStuck = false;
        feed();
        // At the rate of the slider test, 20 frames give 2 × 2 × 0.33, about 1.3°, a little over
        // this bound.
        EXPECT_GT(eng::Quat::Angle(before, turned->rotation()), 1) << "lifted";
    }
}

TEST_F(Walk, AJumpRisesAndComesBackDownWithItsSounds) {
    StandAt(0, 0);
    const float ground = player->transform()->position().y;
    // StandAt sets him down from slightly above the ground, which may already count as a landing,
    // so only what comes after is compared.
    const size_t lands = PlaysOf("sounds/land.wav");
    Press("Jump");
    float top = ground;
    // 5 m/s against the doubled gravity is about 0.5 s in the air, so 1.5 s of frames covers the
    // rise, the fall and the rest on the ground.
    for (int i = 0; i < 90; ++i) {
        w.Step(kFrame);
        top = std::max(top, player->transform()->position().y);
    }
    // v² / 2g with the doubled gravity: about 0.64 for 5 m/s.
    EXPECT_NEAR(top - ground, 0.64f, 0.12f);
    EXPECT_NEAR(player->transform()->position().y, ground, 0.02f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_EQ(PlaysOf("sounds/jump.wav"), 1u);
    EXPECT_EQ(PlaysOf("sounds/land.wav"), lands + 1);
}
