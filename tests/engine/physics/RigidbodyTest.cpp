// Rigid bodies in stepped time: documents fall onto the desk and stay there,
// held (kinematic) ones hang where the hand puts them, forces move bodies by
// mode, kinematic bodies moved by their transform push dynamic ones.

#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsScene.h"

using namespace eng;
using namespace physics_test;

namespace {
// Length of a step in seconds, giving 50 steps to the second. The expected values below that
// depend on single steps, such as ForceOnce, are worked out from it.
constexpr float kStep = 0.02f;

// A desk top at y = 0.75 and a document: a thin box with a rigid body.
struct Desk {
    // The two pointers below refer to objects in this world, so they are good only while the Desk
    // exists.
    World w;
    BoxCollider* desk;
    Rigidbody* doc;
    Desk() {
        // The centre at 0.725 plus half the thickness of 0.05 puts the top at 0.75. The passport
        // starts 0.2 above that, which takes about 0.2 s to fall, so a run of 2 s leaves plenty of
        // time to settle.
        desk = Box(w, "Desk", {0, 0.725f, 0}, {1.2f, 0.05f, 0.6f});
        BoxCollider* paper = Box(w, "Passport", {0.1f, 0.95f, 0}, {0.125f, 0.004f, 0.09f});
        paper->transform()->SetEulerAngles({0, 30, 0});
        doc = Body(paper, 0.05f);
    }
};
}  // namespace

TEST(Rigidbody, AReleasedDocumentComesToRestOnTheDesk) {
    Desk d;
    d.w.Advance(2.0f, kStep);
    Vec3 p = d.doc->transform()->position();
    // A sheet 0.004 thick rests with its centre 0.002 above the desk. The tolerance is tight
    // enough to catch a thin box that sinks through the top or stays hovering over it.
    EXPECT_NEAR(p.y, 0.75f + 0.002f, 0.003f);
    EXPECT_NEAR(p.x, 0.1f, 0.02f);
    EXPECT_LT(d.doc->velocity().Magnitude(), 0.02f);
    // Still lying flat.
    EXPECT_NEAR(d.doc->transform()->up().y, 1, 1e-3f);
}

TEST(Rigidbody, AHeldDocumentIgnoresGravityUntilReleased) {
    Desk d;
    d.doc->isKinematic = true;
    d.w.Advance(1.0f, kStep);
    // After 50 steps of gravity a free body would lie on the desk; a kinematic one must not have
    // moved at all.
    EXPECT_NEAR(d.doc->transform()->position().y, 0.95f, 1e-5f);
    // Moved by the hand, it stays where it is put.
    d.doc->transform()->SetPosition({0.3f, 1.2f, 0});
    d.w.Advance(0.5f, kStep);
    EXPECT_NEAR(d.doc->transform()->position().y, 1.2f, 1e-5f);
    EXPECT_NEAR(d.doc->transform()->position().x, 0.3f, 1e-5f);
    // Dropped just above the desk, released: it falls and settles.
    d.doc->transform()->SetPosition({0.3f, 0.85f, 0});
    d.doc->isKinematic = false;
    d.w.Advance(0.1f, kStep);
    // A free fall of 0.1 s covers about 0.05, from 0.85 to 0.80. Being below 0.84 so soon shows
    // that clearing isKinematic is enough to set the body falling, without a push or a wake call.
    EXPECT_LT(d.doc->transform()->position().y, 0.84f);
    d.w.Advance(1.9f, kStep);
    EXPECT_NEAR(d.doc->transform()->position().y, 0.752f, 0.003f);
}

TEST(Rigidbody, WithoutGravityItFloats) {
    World w;
    Rigidbody* rb = Body(Ball(w, "Balloon", {0, 5, 0}, 0.5f));
    rb->useGravity = false;
    w.Advance(1.0f, kStep);
    EXPECT_NEAR(rb->transform()->position().y, 5, 1e-5f);
    rb->useGravity = true;
    // Turning gravity on after a second of floating must take hold without any other call. Stepped
    // integration falls slightly further than the exact g/2, about 5.0 instead of 4.9, hence the
    // wide tolerance.
    w.Advance(1.0f, kStep);
    // About g/2 in a second of free fall.
    EXPECT_NEAR(rb->transform()->position().y, 5 - 9.81f / 2, 0.25f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    // True repeats the push before each step, as a held force; false gives a single push before
    // the first one.
    bool everyStep;
    float expectedSpeed;  // after one second
};
// Test names show the case's name, not its bytes.
inline void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class RigidbodyForces : public ::testing::TestWithParam<ForceCase> {};

// The first push comes before the loop and the others after each step except the last. That makes
// exactly as many pushes as steps, each followed by a step that uses it, with none left pending
// when the speed is read.
TEST_P(RigidbodyForces, SpeedAfterOneSecond) {
    const ForceCase& c = GetParam();
    World w;
    Rigidbody* rb = Body(Ball(w, "Puck", {0, 0, 0}, 0.5f), c.mass);
    rb->useGravity = false;
    rb->angularDrag = 0;
    // 10 units along +x, once or at every step.
    auto push = [&] { rb->AddForce({10, 0, 0}, c.mode); };
    push();
    // Rounded, because 1 / 0.02f need not be exactly 50 and cutting off the fraction could lose a
    // step.
    int steps = static_cast<int>(std::lround(1.0f / kStep));
    for (int i = 0; i < steps; ++i) {
        w.Step(kStep);
        if (c.everyStep && i + 1 < steps) push();
    }
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, c.expectedSpeed * 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
}

// With 10 units on a mass of 2, Force and Impulse divide by the mass and give 5, while
// Acceleration and VelocityChange ignore it and give 10. A Force given once acts for one step
// only: 10 / 2 * 0.02 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Modes, RigidbodyForces,
    ::testing::Values(ForceCase{"ForceHeld", ForceMode::Force, 2, true, 5},
                      ForceCase{"AccelerationHeld", ForceMode::Acceleration, 2, true, 10},
                      ForceCase{"Impulse", ForceMode::Impulse, 2, false, 5},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 2, false, 10},
                      ForceCase{"ForceOnce", ForceMode::Force, 2, false, 5 * kStep}),
    [](const ::testing::TestParamInfo<ForceCase>& i) { return std::string(i.param.name); });

TEST(Rigidbody, DragSlowsAndFrozenAxesStay) {
    World w;
    Rigidbody* slow = Body(Ball(w, "Slow", {0, 0, 0}, 0.5f));
    // The undamped ball is the control: it has to keep its speed of 4, so any loss in the other
    // comes from the drag set below.
    Rigidbody* free = Body(Ball(w, "Free", {0, 0, 10}, 0.5f));
    for (Rigidbody* rb : {slow, free}) {
        rb->useGravity = false;
        rb->SetVelocity({4, 0, 0});
    }
    slow->drag = 2;
    w.Advance(1.0f, kStep);
    EXPECT_NEAR(free->velocity().x, 4, 1e-3f);
    // A drag of 2 over one second leaves about 4 * e^-2 = 0.54. The loose bounds accept different
    // ways of applying drag per step but not a body that stops dead.
    EXPECT_LT(slow->velocity().x, 1.0f);
    EXPECT_GT(slow->velocity().x, 0.1f);

    // Gravity stays on for this ball, so only the frozen axis can hold it at y 5. The push along z
    // checks that the free axes still move, from 20 to about 25.
    Rigidbody* rail = Body(Ball(w, "Rail", {0, 5, 20}, 0.5f));
    rail->constraints =
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rail->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    rail->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
    w.Advance(1.0f, kStep);
    EXPECT_NEAR(rail->transform()->position().y, 5, 1e-4f);  // gravity on, Y frozen
    EXPECT_GT(rail->transform()->position().z, 24);
    // The torque was applied after rotation was frozen, so it must leave no spin behind.
    EXPECT_NEAR(rail->angularVelocity().Magnitude(), 0, 1e-5f);
}

TEST(Rigidbody, AnExplosionThrowsNearBodiesHarderAndFarOnesNotAtAll) {
    World w;
    Rigidbody* near = Body(Ball(w, "Near", {1, 0, 0}, 0.25f));
    Rigidbody* mid = Body(Ball(w, "Mid", {-3, 0, 0}, 0.25f));
    Rigidbody* far = Body(Ball(w, "Far", {0, 0, 6}, 0.25f));
    // Without gravity the blast is the only source of speed, which is what allows the exact
    // comparison with 0 for the far body.
    for (Rigidbody* rb : {near, mid, far}) rb->useGravity = false;
    for (Rigidbody* rb : {near, mid, far})
        rb->AddExplosionForce(100, {0, 0, 0}, 5, 1, ForceMode::Impulse);
    w.Step(kStep);
    // Pushed away from the blast, and lifted by the upwards modifier.
    EXPECT_GT(near->velocity().x, 0);
    EXPECT_LT(mid->velocity().x, 0);
    EXPECT_GT(near->velocity().y, 0);
    EXPECT_GT(near->velocity().Magnitude(), mid->velocity().Magnitude() * 2);
    EXPECT_EQ(far->velocity().Magnitude(), 0);
}

TEST(Rigidbody, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
    World w;
    Floor(w);
    BoxCollider* pusher = Box(w, "Pusher", {-2, 0.5f, 0}, {0.5f, 1, 2});
    Rigidbody* k = Body(pusher);
    k->isKinematic = true;
    Rigidbody* crate = Body(Box(w, "Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}), 1);
    // Lets the crate settle on the floor first, so that the movement measured later comes from the
    // pusher alone.
    w.Advance(0.5f, kStep);
    float start = crate->transform()->position().x;
    EXPECT_NEAR(start, 0, 1e-3f);
    for (int i = 0; i < 100; ++i) {
        pusher->transform()->Translate({0.03f, 0, 0}, Space::World);  // 1.5 m/s
        w.Step(kStep);
    }
    // The pusher's front went from -1.75 to 1.25; the crate went ahead of it.
    float x = crate->transform()->position().x;
    // If it only kept touching the pusher, the crate's centre would be half its width ahead, at
    // 1.5. The bound of 1.45 leaves 0.05 for overlap in the contact.
    EXPECT_GT(x, 1.25f + 0.2f);
    // A hundred moves of 0.03 from -2 end at 1. The crate's resistance must not hold a kinematic
    // body back.
    EXPECT_NEAR(k->transform()->position().x, 1.0f, 1e-3f);
}

TEST(Rigidbody, MovePositionCarriesAKinematicBodyAtTheStep) {
    World w;
    Rigidbody* lift = Body(Box(w, "Lift", {0, 0, 0}, {2, 0.2f, 2}));
    lift->isKinematic = true;
    // This only stores a target. The next step takes the body the whole way, however far, and then
    // the transform and the body must agree.
    lift->MovePosition({0, 1, 0});
    EXPECT_NEAR(lift->transform()->position().y, 0, 1e-6f);  // not before the step
    w.Step(kStep);
    EXPECT_NEAR(lift->transform()->position().y, 1, 1e-5f);
    EXPECT_NEAR(lift->position().y, 1, 1e-5f);
}

TEST(Rigidbody, ChildCollidersMakeOneBodyWithItsCentreOfMassBetweenThem) {
    World w;
    GameObject* dumbbell = w.CreateObject("Dumbbell");
    Box(w, "Left", {-1, 5, 0}, {0.5f, 0.5f, 0.5f}, 0, dumbbell->transform());
    Box(w, "Right", {1, 5, 0}, {0.5f, 0.5f, 0.5f}, 0, dumbbell->transform());
    // The body is added after both children, so it has to gather colliders that already exist. The
    // two ends are equal, so the centre of mass lies at {0, 5, 0}, well away from the object's own
    // origin.
    Rigidbody* rb = dumbbell->AddComponent<Rigidbody>();
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 5, 1e-5f);
    rb->useGravity = false;
    // A push on one end turns it about the middle.
    rb->AddForceAtPosition({0, 0, 1}, {1, 5, 0}, ForceMode::Impulse);
    // Read before any step: an impulse changes the velocities at once. The magnitude is used so
    // that the test does not depend on the sign of the turn.
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f);
    w.Advance(0.5f, kStep);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 0.01f);
    EXPECT_GT(rb->worldCenterOfMass().z, 0.2f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, {1, 0, 0}, hit, 10));
    // The ray strikes one of the child colliders, and the hit must still lead to the body on the
    // parent.
    EXPECT_EQ(hit.rigidbody(), rb);
}

TEST(Rigidbody, ABodyAtRestFallsAsleepAndAPushWakesIt) {
    World w;
    Floor(w);
    Rigidbody* rb = Body(Box(w, "Crate", {0, 0.5f, 0}, {1, 1, 1}));
    w.Advance(4.0f, kStep);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // Checked before the next step, so the push itself must wake the body. If it stayed asleep,
    // the new velocity would never move it.
    EXPECT_FALSE(rb->IsSleeping());
    w.Advance(0.2f, kStep);
    EXPECT_GT(rb->transform()->position().z, 0.1f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
}

TEST(Rigidbody, AClonedBodyKeepsItsSettingsAndFallsOnItsOwn) {
    World w;
    Rigidbody* rb = Body(Ball(w, "Shell", {0, 10, 0}, 0.1f), 0.02f);
    rb->drag = 0.5f;
    rb->SetVelocity({1, 0, 0});
    GameObject* copy = w.Instantiate(rb->gameObject());
    auto* rb2 = copy->GetComponent<Rigidbody>();
    ASSERT_NE(rb2, nullptr);
    EXPECT_FLOAT_EQ(rb2->mass, 0.02f);
    EXPECT_FLOAT_EQ(rb2->drag, 0.5f);
    // Velocity is running state rather than a setting, and the copy must take it over too.
    EXPECT_NEAR(rb2->velocity().x, 1, 1e-5f);
    // Moves the copy away from the original, as both start in the same place and would otherwise
    // collide.
    copy->transform()->SetPosition({5, 10, 0});
    w.Advance(0.5f, kStep);
    EXPECT_LT(copy->transform()->position().y, 9.0f);
    EXPECT_GT(copy->transform()->position().x, 5.2f);
}

TEST(Rigidbody, SceneryMovedIntoASleepingBodyWakesAndPushesIt) {
    World w;
    Floor(w);
    Rigidbody* rb = Body(Box(w, "Crate", {0, 0.5f, 0}, {1, 1, 1}));
    w.Advance(4.0f, kStep);
    // Without this the test would prove nothing, since a crate that was still awake would be
    // pushed anyway.
    ASSERT_TRUE(rb->IsSleeping());
    // The door has no rigid body, so it is scenery moved only by its transform. It closes the gap
    // of 0.5 in 25 steps and spends the last 5 pushing.
    BoxCollider* door = Box(w, "Door", {-1.5f, 1, 0}, {1, 2, 2});
    for (int i = 0; i < 30; ++i) {
        door->transform()->Translate({0.02f, 0, 0}, Space::World);
        w.Step(kStep);
    }
    EXPECT_FALSE(rb->IsSleeping());
    // The door's face went from -1 to -0.4; the crate's back is no longer at -0.5.
    EXPECT_GT(rb->transform()->position().x, 0.05f);
}
