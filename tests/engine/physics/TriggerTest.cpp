// Trigger and collision callbacks after each fixed step: enter once, stay
// while inside, exit once, in that order, to every component of both objects
// and of a rigid body whose child collider is involved; switching an object
// off or destroying it tells the other side at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Collision.h"

using namespace eng;
using namespace physics_test;

namespace {
// The one log that all logging components write to, in the order the callbacks arrive. It is
// static and outlives every test, so a test that reads it has to clear it first; TriggerScene does
// so in its constructor.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

// Writes "<object>:<event>:<other object>" for each callback it gets.
class TriggerLogTest : public Behaviour {
    ENG_COMPONENT(TriggerLogTest)
public:
    // Off by default because a stay comes again and again while the objects overlap and would bury
    // the other events.
    bool logStay = false;
    Vec3 lastRelativeVelocity{};
    Vec3 lastNormal{};
    // Accepts null and writes "?" for it, since the collision callbacks pass on whatever their
    // collider handle still holds.
    void Put(const char* what, const Collider* other) {
        Events().push_back(gameObject()->name + ":" + what + ":" +
                           (other ? other->gameObject()->name : "?"));
    }
    void OnTriggerEnter(Collider* o) override { Put("enter", o); }
    void OnTriggerStay(Collider* o) override {
        if (logStay) Put("stay", o);
    }
    void OnTriggerExit(Collider* o) override { Put("exit", o); }
    void OnCollisionEnter(const Collision& c) override {
        lastRelativeVelocity = c.relativeVelocity;
        // A collision may carry no contacts; the last known normal is then kept instead of reading
        // an entry that is not there.
        if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
        Put("hit", c.collider.get());
    }
    void OnCollisionExit(const Collision& c) override { Put("part", c.collider.get()); }
    static void Reflect(ComponentBuilder<TriggerLogTest>&) {}
};
ENG_REGISTER(TriggerLogTest)

int Count(const std::string& e) {
    return static_cast<int>(std::count(Events().begin(), Events().end(), e));
}

// A trigger zone without a body, spanning -1 to 1, and a ball with one that starts at z -3. With
// radius 0.25 the ball overlaps the zone while its centre is between -1.25 and 1.25. At speed 2 it
// enters after about 0.9 s and leaves after about 2.1 s, so a glide of 1.5 s stops at the centre.
struct TriggerScene {
    World w;
    BoxCollider* zone;
    Rigidbody* ball;
    TriggerScene() {
        Events().clear();
        zone = Box(w, "Zone", {0, 0, 0}, {2, 2, 2});
        zone->isTrigger = true;
        zone->gameObject()->AddComponent<TriggerLogTest>();
        SphereCollider* s = Ball(w, "Ball", {0, 0, -3}, 0.25f);
        ball = Body(s);
        ball->useGravity = false;
        s->gameObject()->AddComponent<TriggerLogTest>();
    }
    // Glides the ball along z at `speed` for `seconds`.
    void Glide(float speed, float seconds) {
        // The ball is not put back to its start, so glides add up: each one carries on from where
        // the last one ended.
        ball->SetVelocity({0, 0, speed});
        w.Advance(seconds, 0.02f);
    }
};
}  // namespace

TEST(Trigger, EnterStayExitInOrderToBothSides) {
    TriggerScene s;
    s.zone->GetComponent<TriggerLogTest>()->logStay = true;
    s.Glide(2, 0.5f);  // ball front at -1.75: short of the zone
    EXPECT_TRUE(Events().empty());
    s.Glide(2, 1.0f);  // inside
    ASSERT_GE(Events().size(), 2u);
    // Both sides hear of the enter before anything else.
    std::vector<std::string> firstTwo{Events()[0], Events()[1]};
    // Sorted because either side may be told first; only the pair as a whole must come before any
    // stay.
    std::sort(firstTwo.begin(), firstTwo.end());
    EXPECT_EQ(firstTwo, (std::vector<std::string>{"Ball:enter:Zone", "Zone:enter:Ball"}));
    EXPECT_EQ(Count("Zone:enter:Ball"), 1);
    EXPECT_EQ(Count("Ball:enter:Zone"), 1);
    EXPECT_GT(Count("Zone:stay:Ball"), 5);
    s.Glide(2, 2.0f);  // through and out
    EXPECT_EQ(Count("Zone:exit:Ball"), 1);
    EXPECT_EQ(Count("Ball:exit:Zone"), 1);
    // Stays come after the enter and before the exit.
    auto pos = [](const std::string& e) {
        // Index of the first matching entry. An event that is missing gives the size of the log,
        // which is larger than any real index.
        return std::find(Events().begin(), Events().end(), e) - Events().begin();
    };
    auto lastStay = std::find(Events().rbegin(), Events().rend(), "Zone:stay:Ball");
    EXPECT_LT(pos("Zone:enter:Ball"), pos("Zone:stay:Ball"));
    // Turns the reverse iterator into a normal index. With 5 entries and the last stay at index 3,
    // rend minus the iterator is 4, and taking 1 off gives 3.
    EXPECT_LT(Events().rend() - lastStay - 1, pos("Zone:exit:Ball"));
}

TEST(Trigger, SwitchingTheBodyOffTellsTheZoneAtOnce) {
    TriggerScene s;
    s.Glide(2, 1.5f);
    ASSERT_EQ(Count("Zone:enter:Ball"), 1);
    s.ball->gameObject()->SetActive(false);
    // Delivered in SetActive itself, not a step later; the switched-off ball
    // hears nothing.
    EXPECT_EQ(Count("Zone:exit:Ball"), 1);
    EXPECT_EQ(Count("Ball:exit:Zone"), 0);
    s.w.Advance(0.5f, 0.02f);
    // The steps that follow no longer find the overlap, and must not report the same exit a second
    // time.
    EXPECT_EQ(Count("Zone:exit:Ball"), 1);
    // Back on inside the zone: a fresh enter.
    s.ball->gameObject()->SetActive(true);
    // Stops the ball at the centre so that it stays in the zone. The count goes to 2 because the
    // log still holds the first enter.
    s.ball->SetVelocity({});
    s.w.Advance(0.1f, 0.02f);
    EXPECT_EQ(Count("Zone:enter:Ball"), 2);
}

TEST(Trigger, SwitchingTheZoneOffTellsTheBody) {
    TriggerScene s;
    s.Glide(2, 1.5f);
    s.zone->SetEnabled(false);  // the collider only: its object stays on
    EXPECT_EQ(Count("Ball:exit:Zone"), 1);
    // Unlike the switched-off ball in the test above, the zone's object is still active, so its
    // other components hear the exit as well.
    EXPECT_EQ(Count("Zone:exit:Ball"), 1);
}

TEST(Trigger, DestroyingTheBodyTellsTheZoneOnce) {
    TriggerScene s;
    s.Glide(2, 1.5f);
    s.w.Destroy(s.ball->gameObject());
    s.w.Step(0.02f);
    EXPECT_EQ(Count("Zone:exit:Ball"), 1);
    // Runs on for ten more steps to make sure that cleaning up the destroyed ball does not report
    // the exit again.
    s.w.Advance(0.2f, 0.02f);
    EXPECT_EQ(Count("Zone:exit:Ball"), 1);
}

TEST(Trigger, AChildColliderReportsToItsBodysObjectToo) {
    World w;
    Events().clear();
    BoxCollider* zone = Box(w, "Zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    // The cart has a body but no collider of its own, so whatever it hears must come through the
    // bumper.
    GameObject* cart = w.CreateObject("Cart");
    cart->transform()->SetPosition({0, 0, -3});
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    rb->useGravity = false;
    cart->AddComponent<TriggerLogTest>();
    // The bumper's front starts at z -2.25 and travels 2 in the second below, ending at -0.25,
    // well past the zone's face at -1.
    BoxCollider* bumper = Box(w, "Bumper", {0, 0, -2.5f}, {0.5f, 0.5f, 0.5f}, 0, cart->transform());
    bumper->gameObject()->AddComponent<TriggerLogTest>();
    EXPECT_EQ(bumper->attachedRigidbody(), rb);
    rb->SetVelocity({0, 0, 2});
    w.Advance(1.0f, 0.02f);
    EXPECT_EQ(Count("Cart:enter:Zone"), 1);
    EXPECT_EQ(Count("Bumper:enter:Zone"), 1);
}

TEST(Trigger, ATriggerRidingOnABodySensesScenery) {
    World w;
    Events().clear();
    BoxCollider* wall = Box(w, "Wall", {0, 0, 2}, {4, 4, 0.2f});
    wall->gameObject()->AddComponent<TriggerLogTest>();
    GameObject* drone = w.CreateObject("Drone");
    drone->transform()->SetPosition({0, 0, 0});
    Rigidbody* rb = drone->AddComponent<Rigidbody>();
    rb->useGravity = false;
    // A kinematic body is enough for the sensor to notice scenery; the wall has no body at all.
    rb->isKinematic = true;
    SphereCollider* sensor = Ball(w, "Sensor", {0, 0, 0}, 0.5f);
    sensor->isTrigger = true;
    sensor->transform()->SetParent(drone->transform());
    sensor->gameObject()->AddComponent<TriggerLogTest>();
    w.Advance(0.1f, 0.02f);
    EXPECT_TRUE(Events().empty());
    // The wall's near face is at z 1.9. The sensor reached only to 0.5 before and now reaches to
    // 2.3, carried there by its parent.
    drone->transform()->SetPosition({0, 0, 1.8f});
    w.Advance(0.1f, 0.02f);
    EXPECT_EQ(Count("Wall:enter:Sensor"), 1);
    EXPECT_EQ(Count("Sensor:enter:Wall"), 1);
}

// The crate sits right inside the zone, yet neither has a rigid body, and a trigger pair needs one
// on at least one side to be reported.
TEST(Trigger, SceneryAloneSensesNothing) {
    World w;
    Events().clear();
    BoxCollider* zone = Box(w, "Zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<TriggerLogTest>();
    Box(w, "Crate", {0, 0, 0}, {1, 1, 1});
    w.Advance(0.2f, 0.02f);
    EXPECT_TRUE(Events().empty());
}

TEST(Collision, ABallDroppedOnTheFloorHitsItOnceWithItsSpeed) {
    World w;
    Events().clear();
    Floor(w)->gameObject()->AddComponent<TriggerLogTest>();
    // The ball's lowest point is exactly 1 above the floor, so it lands after about 0.45 s at
    // sqrt(2 * 9.81) = 4.43 m/s.
    SphereCollider* s = Ball(w, "Ball", {0, 1.25f, 0}, 0.25f);
    Body(s);
    auto* log = s->gameObject()->AddComponent<TriggerLogTest>();
    w.Advance(1.0f, 0.02f);
    EXPECT_EQ(Count("Ball:hit:Floor"), 1);
    EXPECT_EQ(Count("Floor:hit:Ball"), 1);
    // Fell a metre: met the floor at about 4.4 m/s, the floor coming up at it.
    EXPECT_GT(log->lastRelativeVelocity.y, 3.5f);
    EXPECT_LT(log->lastRelativeVelocity.y, 5.5f);
    EXPECT_NEAR(log->lastNormal.y, 1, 1e-3f);
    // Lifted off, it parts.
    s->transform()->SetPosition({0, 3, 0});
    // Three steps are enough for the lost contact to be noticed and reported.
    w.Advance(0.06f, 0.02f);
    EXPECT_EQ(Count("Ball:part:Floor"), 1);
}

TEST(Collision, LayersToldToIgnoreEachOtherPassThrough) {
    World w;
    Events().clear();
    Floor(w)->gameObject()->layer = 9;
    SphereCollider* s = Ball(w, "Ghost", {0, 1, 0}, 0.25f);
    s->gameObject()->layer = 10;
    Body(s);
    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, because ignoring must hold in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    w.Advance(1.0f, 0.02f);
    // A second of free fall from y 1 ends near -3.9, while a floor that still stopped the ball
    // would hold it at 0.25.
    EXPECT_LT(s->transform()->position().y, -1.0f);
}

TEST(Collision, CollidersToldToIgnoreEachOtherPassThrough) {
    World w;
    BoxCollider* floor = Floor(w);
    SphereCollider* lever = Ball(w, "Lever", {0, 1, 0}, 0.25f);
    Body(lever);
    // Concerns this pair alone. Both objects keep the layers they were created with, so the layer
    // rules play no part.
    Physics::IgnoreCollision(floor, lever);
    w.Advance(1.0f, 0.02f);
    EXPECT_LT(lever->transform()->position().y, -1.0f);
}
