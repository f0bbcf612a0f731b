// Handles read empty once their target is gone, and never resolve to
// something newer that took the same slot.

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace eng;

namespace {
// Puts objects in a small world, holds handles to them, removes the objects and checks when the
// handles turn empty. Destruction only marks a target, so a handle stays usable until a step or
// advance of the world finishes the frame. The static Instance here is shared by every world in
// the process: Awake claims it for the first component and later ones leave it alone, so it must
// empty by itself when its owner goes.
class Manager : public Behaviour {
    ENG_COMPONENT(Manager)
public:
    static inline Ref<Manager> Instance;
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
ENG_REGISTER(Manager)
}  // namespace

TEST(Handles, ReadEmptyAfterDestroyAndSurviveSlotReuse) {
    World w;
    GameObject* a = w.CreateObject("a");
    Ref<GameObject> ra = a;
    Ref<Transform> rt = a->transform();
    EXPECT_EQ(ra.get(), a);
    EXPECT_TRUE(rt);
    Destroy(a);
    EXPECT_TRUE(ra) << "still there until the end of the frame";
    w.Step(1 / 60.0f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rt);
    // The handle throws before SetActive is entered, so an empty handle gives an error that can be
    // caught.
    EXPECT_THROW(ra->SetActive(true), NullReference);
    // New objects take the freed slots; the old handles stay empty.
    GameObject* b = w.CreateObject("b");
    GameObject* c = w.CreateObject("c");
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rt);
    EXPECT_NE(b->InstanceId(), c->InstanceId());
}

TEST(Handles, AHandleFromAnEarlierWorldIsEmpty) {
    Ref<GameObject> old;
    {
        World w;
        // The handle is declared outside the block so that it outlives the world that owned its
        // target.
        old = w.CreateObject("x");
        EXPECT_TRUE(old);
    }
    World w2;
    w2.CreateObject("y");
    EXPECT_FALSE(old);
}

TEST(Handles, ASingleManagerInstanceClearsWithItsObject) {
    {
        World w;
        GameObject* g = w.CreateObject("AudioManager");
        Manager* m = g->AddComponent<Manager>();
        GameObject* g2 = w.CreateObject("Second");
        g2->AddComponent<Manager>();
        EXPECT_EQ(Manager::Instance.get(), m) << "the first one keeps it";
        Destroy(g);
        w.Step(0.02f);
        EXPECT_FALSE(Manager::Instance);
    }
    World w;
    EXPECT_FALSE(Manager::Instance) << "nothing leaks into the next world";
}

TEST(Handles, DelayedDestroyWaitsScaledTime) {
    World w;
    Ref<GameObject> g = w.CreateObject("later");
    w.Destroy(g.get(), 1.0f);
    // Scaled time reaches 0.9, the paused 5 seconds add nothing, and 0.12 more gives 1.02, past
    // the 1 second delay.
    w.Advance(0.9f);
    EXPECT_TRUE(g);
    Time::SetTimeScale(0);
    w.Advance(5.0f);
    EXPECT_TRUE(g) << "paused time does not count";
    Time::SetTimeScale(1);
    w.Advance(0.12f);
    EXPECT_FALSE(g);
}
