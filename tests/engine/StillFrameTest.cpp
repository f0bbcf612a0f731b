// A frame of a scene where nothing is made or removed takes nothing from the
// heap: objects updating and moving, a child under a moving parent, a timed
// call far off and another repeating, a timer put back every frame by name
// and by member, routines waiting on time, on a frame and on a condition,
// and an object due to go later.

#include <gtest/gtest.h>

#include "AllocationCount.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
class Drifter : public Behaviour {
    ENG_COMPONENT(Drifter)
public:
    int fixedSteps = 0, updates = 0, lateUpdates = 0, beats = 0, ticks = 0, woke = 0;
    bool gate = false;
    bool spawnOnce = false;  // makes an object from its next Update
    bool watchdog = false;   // puts its timers back every frame, so they never run
    int barks = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        ++updates;
        transform()->Rotate({0, 90.0f * Time::deltaTime(), 0});
        transform()->Translate({0, 0, Time::deltaTime()});
        if (watchdog) {
            CancelInvoke("Bark");
            Invoke("Bark", 0.5f);
            CancelInvoke(&Drifter::Bark);
            Invoke(&Drifter::Bark, 0.5f);
        }
        if (spawnOnce) {
            spawnOnce = false;
            World::Current()->CreateObject("spawned");
        }
    }
    void LateUpdate() override { ++lateUpdates; }
    void Beat() { ++beats; }
    void Bark() { ++barks; }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Sleep() {
        co_await WaitForSeconds{100.0f};
        ++woke;
    }
    Routine Gate() {
        co_await WaitUntil{[this] { return gate; }};
        ++woke;
    }
    static void Reflect(ComponentBuilder<Drifter>& b) {
        b.Method("Beat", &Drifter::Beat).Method("Bark", &Drifter::Bark);
    }
};
ENG_REGISTER(Drifter)

struct StillScene : ::testing::Test {
    World w;
    std::vector<Drifter*> drifters;
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        for (int i = 0; i < 20; ++i) {
            GameObject* g = w.CreateObject("drifter");
            drifters.push_back(g->AddComponent<Drifter>());
            GameObject* child = w.CreateObject("child", g->transform());
            child->AddComponent<Drifter>();
        }
        Drifter* d = drifters[0];
        d->Invoke(&Drifter::Beat, 100.0f);
        d->InvokeRepeating("Beat", 0.05f, 0.05f);
        d->StartCoroutine(d->Tick());
        d->StartCoroutine(d->Sleep());
        d->StartCoroutine(d->Gate());
        w.Destroy(drifters[1]->gameObject(), 100.0f);
        drifters[3]->watchdog = true;
        // The first seconds start everything and let the queues find their
        // size: the put-back timers leave stale calls behind until they fall
        // due.
        w.Advance(10.0f, kFrame);
    }
};
}  // namespace

TEST_F(StillScene, ItsFramesAllocateNothing) {
    Drifter* d = drifters[0];
    const int updates = d->updates, beats = d->beats, ticks = d->ticks;
    size_t allocations = 0;
    {
        test::AllocationCount count;
        w.StepFrames(60, kFrame);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // The frames did run the scene.
    EXPECT_EQ(d->updates, updates + 60);
    EXPECT_EQ(d->ticks, ticks + 60);
    EXPECT_GE(d->beats, beats + 19);
    EXPECT_EQ(d->woke, 0);
    EXPECT_TRUE(d->IsInvoking("Beat"));
    EXPECT_EQ(w.ObjectCount(), 40u);
    EXPECT_GT(d->lateUpdates, 0);
    EXPECT_GT(d->fixedSteps, 0);
    EXPECT_EQ(drifters[3]->barks, 0);
    EXPECT_TRUE(drifters[3]->IsInvoking("Bark"));
}

TEST_F(StillScene, AFrameThatMakesAnObjectIsCounted) {
    drifters[2]->spawnOnce = true;
    size_t allocations = 0;
    {
        test::AllocationCount count;
        w.Step(kFrame);
        allocations = count.Count();
    }
    EXPECT_GT(allocations, 0u);
    EXPECT_EQ(w.ObjectCount(), 41u);
}
