// Timed invocations by method name: delays on scaled time, cancelling by
// name, repeated requests, unknown names, owners that go away.

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace eng;

namespace {
// Invoke finds a method by name only if Reflect binds it. TakesInt is bound on purpose: a refusal
// to invoke it is then about its argument, not about a missing name.
class Timer : public Behaviour {
    ENG_COMPONENT(Timer)
public:
    std::vector<double> fired;  // scaled time of each Fire
    int other = 0;
    void Fire() { fired.push_back(World::Current()->time().time); }
    void Other() { ++other; }
    void TakesInt(int) {}
    static void Reflect(ComponentBuilder<Timer>& b) {
        b.Method("Fire", &Timer::Fire)
            .Method("Other", &Timer::Other)
            .Method("TakesInt", &Timer::TakesInt);
    }
};
ENG_REGISTER(Timer)

struct Invokes : ::testing::Test {
    World w;
    // Members are initialised in the order they are declared, so w must stay above t, which is
    // made inside it.
    Timer* t = w.CreateObject("timer")->AddComponent<Timer>();
    static constexpr float kFrame = 1.0f / 60.0f;
};
}  // namespace

TEST_F(Invokes, FireAfterTheirDelayOnScaledTime) {
    t->Invoke("Fire", 1.0f);
    EXPECT_TRUE(t->IsInvoking("Fire"));
    EXPECT_FALSE(t->IsInvoking("Other"));
    // 0.98 s stops short of the one second delay, and the 0.03 s that follows carries the clock
    // past it, to about 1.01.
    w.Advance(0.98f, kFrame);
    EXPECT_TRUE(t->fired.empty());
    w.Advance(0.03f, kFrame);
    ASSERT_EQ(t->fired.size(), 1u);
    // A call runs on the first frame that reaches its due time, so it can be late by up to one
    // frame.
    EXPECT_NEAR(t->fired[0], 1.0, kFrame);
    EXPECT_FALSE(t->IsInvoking("Fire"));
}

TEST_F(Invokes, AZeroTimeScaleFreezesThemUntilTimeRunsAgain) {
    t->Invoke("Fire", 0.5f);
    w.Advance(0.25f, kFrame);
    Time::SetTimeScale(0);
    // At scale zero these three seconds add nothing to scaled time. The clock stands at about
    // 0.25, reaches 0.45 after the next 0.2 s, still too early, and passes 0.5 with the last 0.07
    // s.
    w.Advance(3.0f, kFrame);
    EXPECT_TRUE(t->fired.empty());
    EXPECT_TRUE(t->IsInvoking("Fire"));
    Time::SetTimeScale(1);
    w.Advance(0.2f, kFrame);
    EXPECT_TRUE(t->fired.empty());
    w.Advance(0.07f, kFrame);
    EXPECT_EQ(t->fired.size(), 1u);
}

TEST_F(Invokes, RepeatedRequestsAllRunAndCancelDropsThemAll) {
    t->Invoke("Fire", 0.1f);
    t->Invoke("Fire", 0.2f);
    t->Invoke("Other", 0.2f);
    // Half a second covers all three requests. The two for Fire are kept apart, neither replacing
    // the other, so Fire runs twice.
    w.Advance(0.5f, kFrame);
    EXPECT_EQ(t->fired.size(), 2u);
    EXPECT_EQ(t->other, 1);

    t->Invoke("Fire", 0.1f);
    t->Invoke("Fire", 0.3f);
    t->Invoke("Other", 0.3f);
    // One cancel takes both waiting Fire calls and leaves Other alone, so after the next advance
    // the Fire count is still 2 while Other has gone from 1 to 2.
    t->CancelInvoke("Fire");
    EXPECT_FALSE(t->IsInvoking("Fire"));
    EXPECT_TRUE(t->IsInvoking("Other"));
    w.Advance(0.5f, kFrame);
    EXPECT_EQ(t->fired.size(), 2u);
    EXPECT_EQ(t->other, 2);

    // A request made after a cancel runs as usual.
    t->Invoke("Fire", 0.1f);
    w.Advance(0.2f, kFrame);
    EXPECT_EQ(t->fired.size(), 3u);
}

TEST_F(Invokes, CancelAllAndRepeating) {
    t->InvokeRepeating("Fire", 0.1f, 0.25f);
    // The first delay is 0.1 and the beat 0.25, so a fifth call would fall due at 1.1, after this
    // second is over.
    w.Advance(1.0f, kFrame);
    EXPECT_EQ(t->fired.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
    // Without a name, the cancel covers whatever this component has waiting, the repeat included.
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
    w.Advance(1.0f, kFrame);
    EXPECT_EQ(t->fired.size(), 4u);
}

TEST_F(Invokes, UnknownNamesAreAnErrorAtTheCall) {
    EXPECT_THROW(t->Invoke("NoSuchMethod", 1.0f), std::invalid_argument);
    // The method exists and is bound, but a timed call has no argument to give it, so it is
    // refused just like an unknown name.
    EXPECT_THROW(t->Invoke("TakesInt", 1.0f), std::invalid_argument);
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(Invokes, KeepTheirScheduleWhenSwitchedOffAndVanishWithTheirOwner) {
    t->Invoke("Fire", 0.2f);
    // Switching the object off does not hold back its timed calls: Fire still runs at 0.2 s. Only
    // cancelling or destroying drops them.
    t->gameObject()->SetActive(false);
    w.Advance(0.3f, kFrame);
    EXPECT_EQ(t->fired.size(), 1u);

    // The Ref turns false once its component is gone, while t would be left pointing at freed
    // memory. After the destruction only the Ref and the world are asked.
    Ref<Timer> ref = t;
    t->Invoke("Fire", 0.2f);
    Destroy(t->gameObject());
    w.Advance(0.5f, kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.log().ErrorCount(), 0u);
    // The waiting call has to be dropped, not run and then reported as failed, hence both the
    // empty queue and the clean error count.
    EXPECT_EQ(w.invoker().PendingCount(), 0u);
}

// The same calls by member, as game code makes them. Each case schedules,
// steps the clock and checks the calls that ran; the name and the member
// reach the same pending calls.
namespace {
// It has no Reflect of its own, so Unbound is a real member that no binding leads to.
class Plain : public Behaviour {
    ENG_COMPONENT(Plain)
public:
    void Unbound() {}
};
ENG_REGISTER(Plain)
}  // namespace

TEST_F(Invokes, ByMemberScheduleCancelAndRepeatLikeByName) {
    // One row: act makes the requests, run is how many seconds pass after it, and the rest is what
    // must have happened by then.
    struct Case {
        const char* name;
        std::function<void(Timer&)> act;
        float run;
        size_t fired;
        int other;
        bool stillPending;
    };
    for (const Case& c : std::vector<Case>{
             {"once after its delay", [](Timer& t) { t.Invoke(&Timer::Fire, 0.5f); }, 0.6f, 1, 0,
              false},
             {"not before its delay", [](Timer& t) { t.Invoke(&Timer::Fire, 0.5f); }, 0.4f, 0, 0,
              true},
             {"cancel by member drops only that member",
              [](Timer& t) {
                  // Both fall due at 0.2, well inside the 0.5 s run, so a Fire count of 0 comes
                  // from the cancel and not from the clock.
                  t.Invoke(&Timer::Fire, 0.2f);
                  t.Invoke(&Timer::Other, 0.2f);
                  t.CancelInvoke(&Timer::Fire);
              },
              0.5f, 0, 1, false},
             {"cancel by name drops what the member scheduled",
              [](Timer& t) {
                  t.Invoke(&Timer::Fire, 0.2f);
                  t.CancelInvoke("Fire");
              },
              0.5f, 0, 0, false},
             {"cancel by member drops what the name scheduled",
              [](Timer& t) {
                  t.Invoke("Fire", 0.2f);
                  t.CancelInvoke(&Timer::Fire);
              },
              0.5f, 0, 0, false},
             {"repeating every quarter second",
              [](Timer& t) { t.InvokeRepeating(&Timer::Fire, 0.1f, 0.25f); }, 1.0f, 4, 0, true},
             {"repeating until cancelled",
              [](Timer& t) {
                  // By 0.4 s Fire has run at 0.1 and 0.35, and Other, due at 0.5, has not. Both
                  // are still waiting when the row is checked.
                  t.InvokeRepeating(&Timer::Fire, 0.1f, 0.25f);
                  t.Invoke(&Timer::Other, 0.5f);
              },
              0.4f, 2, 0, true},
         }) {
        // Each row gets a world of its own, so calls left waiting by one row cannot run in the
        // next. The t below hides the fixture's.
        World world;
        auto* t = world.CreateObject("timer")->AddComponent<Timer>();
        c.act(*t);
        world.Advance(c.run, kFrame);
        EXPECT_EQ(t->fired.size(), c.fired) << c.name;
        EXPECT_EQ(t->other, c.other) << c.name;
        EXPECT_EQ(t->IsInvoking(&Timer::Fire) || t->IsInvoking(&Timer::Other), c.stillPending)
            << c.name;
        // Asking by member and asking by name must agree, whichever of the two made or cancelled
        // the request.
        EXPECT_EQ(t->IsInvoking(&Timer::Fire), t->IsInvoking("Fire")) << c.name;
    }
}

TEST_F(Invokes, ByMemberVanishWithADestroyedOwner) {
    Ref<Timer> ref = t;
    t->InvokeRepeating(&Timer::Fire, 0.1f, 0.1f);
    t->Invoke(&Timer::Other, 0.3f);
    // At 0.15 s Fire has run once. Its next beat at 0.2 and the single Other at 0.3 are both still
    // waiting when the owner is destroyed.
    w.Advance(0.15f, kFrame);
    ASSERT_EQ(t->fired.size(), 1u);
    Destroy(t->gameObject());
    w.Advance(1.0f, kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.log().ErrorCount(), 0u);
    EXPECT_EQ(w.invoker().PendingCount(), 0u);
}

TEST_F(Invokes, AMemberTheTypeDoesNotBindIsAnErrorAtTheCall) {
    auto* p = w.CreateObject("plain")->AddComponent<Plain>();
    EXPECT_THROW(p->Invoke(&Plain::Unbound, 1.0f), std::invalid_argument);
    EXPECT_FALSE(p->IsInvoking(&Plain::Unbound));
    p->CancelInvoke(&Plain::Unbound);  // quietly nothing, as by name
    EXPECT_FALSE(t->IsInvoking());
}

// Calls noted by owner, method and frame, to check that each call, resolved
// when it was made, runs the method it named on the component that made it,
// on the frame it falls due.
namespace {
// One list shared by every Caller in every world, which is what lets the order between components
// be checked. It outlives each test, so clear it before use.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}
class Caller : public Behaviour {
    ENG_COMPONENT(Caller)
public:
    std::string label;
    void A() { Note("A"); }
    void B() { Note("B"); }
    // Writes a note such as y.B@1: label, method and the frame the call ran on. The label must be
    // set before the call falls due, not before it is requested.
    void Note(const char* method) {
        Calls().push_back(label + "." + method + "@" + std::to_string(Time::frameCount()));
    }
    static void Reflect(ComponentBuilder<Caller>& b) {
        b.Method("A", &Caller::A).Method("B", &Caller::B);
    }
};
ENG_REGISTER(Caller)
}  // namespace

TEST_F(Invokes, EachRunsItsOwnersMethodOnTheFrameItFallsDue) {
    struct Case {
        const char* name;
        std::function<void(Caller&, Caller&)> act;
        float frame;
        int frames;
        std::vector<std::string> calls;
    };
    for (const Case& c : std::vector<Case>{
             {"by name and by member, early ones made last",
              [](Caller&x, Caller&y) {
                  // With frames of 0.1 s, the calls delayed 0.05 run on frame 1 and those delayed
                  // 0.25 on frame 3, at 0.3. Calls running on the same frame here keep the order
                  // they were made in.
                  x.Invoke("A", 0.25f);
                  y.Invoke(&Caller::B, 0.05f);
                  x.Invoke(&Caller::B, 0.25f);
                  y.Invoke("A", 0.05f);
              },
              0.1f,
              4,
              {"y.B@1", "y.A@1", "x.A@3", "x.B@3"}},
             {"one long frame runs them by due time, then in the order made",
              [](Caller&x, Caller&y) {
                  // This single frame of a third of a second passes every due time: first 0.1
                  // (y.B, x.A), then 0.2 (x.B), then 0.3 (x.A, y.A).
                  x.Invoke("A", 0.3f);
                  y.Invoke("B", 0.1f);
                  x.Invoke("B", 0.2f);
                  y.Invoke("A", 0.3f);
                  x.Invoke("A", 0.1f);
              },
              1.0f / 3.0f,
              1,
              {"y.B@1", "x.A@1", "x.B@1", "x.A@1", "y.A@1"}},
             {"a repeat runs once a frame however short its beat",
              [](Caller&x, Caller&) { x.InvokeRepeating("A", 0.0f, 0.0f); },
              0.1f,
              3,
              {"x.A@1", "x.A@2", "x.A@3"}},
             {"a zero delay runs on the next frame",
              [](Caller&x, Caller&y) {
                  // A zero delay does not run the method inside Invoke; the call waits for the
                  // next step, so its note says frame 1.
                  y.Invoke("B", 0.0f);
                  x.Invoke(&Caller::A, 0.0f);
              },
              0.1f,
              2,
              {"y.B@1", "x.A@1"}},
         }) {
        Calls().clear();
        World world;
        auto* x = world.CreateObject("x")->AddComponent<Caller>();
        auto* y = world.CreateObject("y")->AddComponent<Caller>();
        x->label = "x";
        y->label = "y";
        c.act(*x, *y);
        world.StepFrames(c.frames, c.frame);
        EXPECT_EQ(Calls(), c.calls) << c.name;
        EXPECT_EQ(world.log().ErrorCount(), 0u) << c.name;
    }
}

TEST_F(Invokes, ADestroyedComponentsCallsNeitherRunNorReachOneMadeInItsPlace) {
    GameObject* g = t->gameObject();
    // A second component on the same object, to show that calls are dropped by component and not
    // by object.
    auto* neighbour = g->AddComponent<Caller>();
    neighbour->label = "n";
    Calls().clear();
    t->Invoke("Fire", 0.2f);
    t->InvokeRepeating("Other", 0.1f, 0.1f);
    neighbour->Invoke("A", 0.2f);
    Ref<Timer> ref = t;
    Destroy(t);
    // This one frame is shorter than the 0.1 and 0.2 s delays, so the timer is swept before either
    // of its calls falls due.
    w.Step(kFrame);
    EXPECT_FALSE(ref);
    // Its slot and its bookkeeping go to the next component made.
    auto* next = g->AddComponent<Timer>();
    EXPECT_FALSE(next->IsInvoking());
    next->Invoke("Other", 0.5f);
    // This passes the due times of the old timer's calls but not the new one's own 0.5 s. If the
    // old repeat had reached the new timer, other would no longer be 0.
    w.Advance(0.4f, kFrame);
    EXPECT_TRUE(next->fired.empty());
    EXPECT_EQ(next->other, 0);
    EXPECT_EQ(Calls().size(), 1u);  // the neighbour's own call still ran
    w.Advance(0.2f, kFrame);
    EXPECT_EQ(next->other, 1);
    EXPECT_TRUE(next->fired.empty());
    EXPECT_FALSE(next->IsInvoking());
    EXPECT_EQ(w.log().ErrorCount(), 0u);
}

TEST_F(Invokes, AnUnknownNameIsRefusedWhenMadeAndNamedInTheError) {
    // Caught by hand because the message is checked too: it must name the type and the misspelt
    // method, so that the caller can find the mistake.
    try {
        t->Invoke("Fier", 0.5f);
        ADD_FAILURE() << "an unknown name was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Timer has no method \"Fier\""), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(t->InvokeRepeating("Fier", 0.5f, 1.0f), std::invalid_argument);
    EXPECT_EQ(w.invoker().PendingCount(), 0u);
    t->Invoke("Fire", 0.5f);  // a good name after a bad one is taken as usual
    w.Advance(1.0f, kFrame);
    EXPECT_EQ(t->fired.size(), 1u);
    EXPECT_EQ(w.log().ErrorCount(), 0u);
}
