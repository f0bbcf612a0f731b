// Turning the head at the desk with the look axes: the view turns and tilts,
// stops where a seated officer's neck does, keeps a view it was turned to
// another way, and rests while the computer's screen fills the view or the
// options menu holds the look.

#include <cmath>

#include "desk/DeskFixture.h"
#include "desk/DeskLook.h"
#include "shell/LookLock.h"

using namespace desk_test;

namespace {

class Seated : public Desk {
protected:
    void TearDown() override {
        shell::LookLock::mouseStuck = false;
        Desk::TearDown();
    }
    void Turn(float mx, float my, float seconds) {
        auto& input = w.GetSystem<eng::InputSystem>();
        input.SetAxis("MX", mx);
        input.SetAxis("MY", my);
        w.Advance(seconds);
        input.SetAxis("MX", 0);
        input.SetAxis("MY", 0);
        w.Step(kFrame);
    }
    eng::Vec3 Forward() { return Eye()->forward(); }
    float YawDegrees() { return std::atan2(Forward().x, Forward().z) * eng::kRad2Deg; }
    float PitchDegrees() { return -std::asin(Forward().y) * eng::kRad2Deg; }
};

}  // namespace

TEST_F(Seated, TheLookAxesTurnAndTiltTheDeskViewWithinTheNeckReach) {
    const float yaw0 = YawDegrees(), pitch0 = PitchDegrees();
    Turn(1, 0, 0.5f);
    EXPECT_GT(YawDegrees(), yaw0 + 1) << "to the right";
    EXPECT_NEAR(PitchDegrees(), pitch0, 0.01f);
    Turn(0, 1, 0.5f);
    EXPECT_LT(PitchDegrees(), pitch0 - 1) << "up";
    // Far past the neck's reach, each way.
    struct Case {
        float mx, my, yaw, pitch;
    };
    auto* look = w.FindPath("Booth/DeskCamera")->GetComponent<DeskLook>();
    ASSERT_NE(look, nullptr);
    for (const Case& c : {Case{1, 1, look->maximumYaw, look->minimumPitch},
                          Case{-1, -1, look->minimumYaw, look->maximumPitch}}) {
        SCOPED_TRACE(c.mx);
        Turn(c.mx, c.my, 60);
        EXPECT_NEAR(YawDegrees(), c.yaw, 0.01f);
        EXPECT_NEAR(PitchDegrees(), c.pitch, 0.01f);
    }
}

// While the options menu holds the look the desk view stays where it was,
// each axis alike; once it is lifted the same input turns it again.
TEST_F(Seated, TheOptionsMenuLockHoldsTheDeskViewUntilItIsLifted) {
    struct Case {
        float mx, my;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.mx);
        const eng::Vec3 before = Forward();
        shell::LookLock::mouseStuck = true;
        Turn(c.mx, c.my, 0.5f);
        EXPECT_NEAR(eng::Vec3::Distance(Forward(), before), 0, 1e-5f) << "locked";
        shell::LookLock::mouseStuck = false;
        Turn(c.mx, c.my, 0.5f);
        EXPECT_GT(eng::Vec3::Distance(Forward(), before), 0.01f) << "lifted";
    }
}

TEST_F(Seated, AViewTurnedAnotherWayStaysAndTheComputerViewRests) {
    Look("Booth/Computer");
    const eng::Vec3 atComputer = Forward();
    w.StepFrames(10);
    EXPECT_NEAR(eng::Vec3::Distance(Forward(), atComputer), 0, 1e-5f) << "no axis, no turn";
    // The computer's own camera showing: the desk view does not move behind it.
    desk->cam->SetEnabled(false);
    Turn(1, 1, 0.5f);
    EXPECT_NEAR(eng::Vec3::Distance(Forward(), atComputer), 0, 1e-5f);
    desk->cam->SetEnabled(true);
    Turn(1, 0, 0.5f);
    EXPECT_GT(eng::Vec3::Distance(Forward(), atComputer), 0.01f) << "and goes on from there";
}
