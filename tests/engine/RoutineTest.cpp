// Routines: each kind of wait, and their end when the owner is switched off
// or destroyed.

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace eng;

namespace {
// Starts coroutines on a component and checks on which frame, or after how much time, they resume.
// A routine runs up to its first wait inside StartCoroutine; after that the world resumes it
// during a step once its wait is over. Progress is written to marks as "name@frame", which Count
// searches by name. Routines belong to the component that started them, so switching off or
// destroying its object ends them, while gate lets a test decide when a condition wait may finish.
class Runner : public Behaviour {
    ENG_COMPONENT(Runner)
public:
    std::vector<std::string> marks;
    bool gate = false;

    void Mark(const std::string& m) {
        marks.push_back(m + "@" + std::to_string(World::Current()->time().frameCount));
    }
    Routine Scaled(float s) {
        Mark("begin");
        co_await WaitForSeconds{s};
        Mark("scaled");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        Mark("real");
    }
    Routine Frames() {
        Mark("f0");
        co_await NextFrame{};
        Mark("f1");
        co_await NextFrame{};
        Mark("f2");
    }
    Routine Gate() {
        // The condition reads gate through this when it is checked, so a change made after the
        // wait began is seen.
        co_await WaitUntil{[this] { return gate; }};
        Mark("gate");
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        Mark("child");
    }
    Routine Parent() {
        // Parent stays suspended until Child has run to its end, so its mark always follows the
        // child's.
        co_await Child();
        Mark("parent");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    }
};
ENG_REGISTER(Runner)

struct Routines : ::testing::Test {
    World w;
    Runner* r = w.CreateObject("runner")->AddComponent<Runner>();
    static constexpr float kFrame = 1.0f / 60.0f;
    size_t Count(const std::string& prefix) {
        // Searching back from position 0 matches only at the start of the mark, and the added "@"
        // stops one name from matching a longer one.
        return static_cast<size_t>(
            std::count_if(r->marks.begin(), r->marks.end(),
                          [&](const std::string& m) { return m.rfind(prefix + "@", 0) == 0; }));
    }
};
}  // namespace

TEST_F(Routines, RunAtOnceToTheFirstWait) {
    r->StartCoroutine(r->Scaled(1.0f));
    EXPECT_EQ(r->marks, (std::vector<std::string>{"begin@0"}));
}

TEST_F(Routines, ScaledWaitsFreezeWithTimeAndRealOnesDoNot) {
    r->StartCoroutine(r->Scaled(1.0f));
    r->StartCoroutine(r->Real(1.0f));
    w.Advance(0.5f, kFrame);
    Time::SetTimeScale(0);
    // Real time is now 1.1 seconds, past the wait, while scaled time stands at 0.5. It then goes
    // to 0.95 and at last to 1.02, which ends the scaled wait.
    w.Advance(0.6f, kFrame);
    EXPECT_EQ(Count("real"), 1u);
    EXPECT_EQ(Count("scaled"), 0u);
    Time::SetTimeScale(1);
    w.Advance(0.45f, kFrame);
    EXPECT_EQ(Count("scaled"), 0u);
    w.Advance(0.07f, kFrame);
    EXPECT_EQ(Count("scaled"), 1u);
}

TEST_F(Routines, AZeroWaitStillWaitsAFrameOfRunningTime) {
    // A zero wait does not complete on the spot: it needs a step in which scaled time moves, so
    // five paused frames leave it waiting.
    r->StartCoroutine(r->Scaled(0.0f));
    EXPECT_EQ(Count("scaled"), 0u);
    w.Step(kFrame);
    EXPECT_EQ(Count("scaled"), 1u);
    r->StartCoroutine(r->Scaled(0.0f));
    Time::SetTimeScale(0);
    w.StepFrames(5, kFrame);
    EXPECT_EQ(Count("scaled"), 1u) << "paused: no scaled time passes";
    Time::SetTimeScale(1);
    w.Step(kFrame);
    EXPECT_EQ(Count("scaled"), 2u);
}

TEST_F(Routines, FrameWaitsResumeOncePerFrame) {
    // Moves the frame count to 1 first, so the expected marks begin at "f0@1".
    w.Step(kFrame);
    r->StartCoroutine(r->Frames());
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"f0@1", "f1@2", "f2@3"}));
}

TEST_F(Routines, ConditionWaitsResumeWhenTheConditionHolds) {
    r->StartCoroutine(r->Gate());
    w.StepFrames(5, kFrame);
    EXPECT_EQ(Count("gate"), 0u);
    r->gate = true;
    w.Step(kFrame);
    EXPECT_EQ(Count("gate"), 1u);
}

TEST_F(Routines, AwaitingARoutineWaitsForItToFinish) {
    r->StartCoroutine(r->Parent());
    // 0.05 is short of the child's 0.1 second wait; the next advance makes 0.15 and lets both
    // finish.
    w.Advance(0.05f, kFrame);
    EXPECT_TRUE(r->marks.empty());
    w.Advance(0.1f, kFrame);
    ASSERT_EQ(r->marks.size(), 2u);
    // Only the names are compared, leaving the exact frame open.
    EXPECT_EQ(r->marks[0].substr(0, 5), "child");
    EXPECT_EQ(r->marks[1].substr(0, 6), "parent");
}

TEST_F(Routines, StopForGoodWhenTheObjectIsSwitchedOff) {
    r->StartCoroutine(r->Scaled(0.2f));
    r->StartCoroutine(r->Gate());
    r->gameObject()->SetActive(false);
    // Read without a step in between: switching off removes the routines at once, not at the end
    // of the frame.
    EXPECT_EQ(w.routines().Count(), 0u);
    r->gameObject()->SetActive(true);
    // Opens the condition and lets time pass after switching back on, so a routine that was only
    // paused would show up here.
    r->gate = true;
    w.Advance(0.5f, kFrame);
    EXPECT_EQ(Count("scaled"), 0u);
    EXPECT_EQ(Count("gate"), 0u);
}

TEST_F(Routines, DisablingTheComponentAloneDoesNotStopThem) {
    r->StartCoroutine(r->Scaled(0.2f));
    // The object stays active, and that is what routines depend on.
    r->SetEnabled(false);
    w.Advance(0.3f, kFrame);
    EXPECT_EQ(Count("scaled"), 1u);
}

TEST_F(Routines, StopWhenTheOwnerIsDestroyed) {
    r->StartCoroutine(r->Scaled(0.2f));
    Destroy(r->gameObject());
    w.Advance(0.5f, kFrame);
    EXPECT_EQ(w.routines().Count(), 0u);
    EXPECT_EQ(w.log().ErrorCount(), 0u);
}

TEST_F(Routines, StopByIdAndAllOfAComponent) {
    RoutineId a = r->StartCoroutine(r->Scaled(0.2f));
    r->StartCoroutine(r->Real(0.2f));
    // The id from StartCoroutine picks out one routine; the other on the same component goes on.
    r->StopCoroutine(a);
    w.Advance(0.3f, kFrame);
    EXPECT_EQ(Count("scaled"), 0u);
    EXPECT_EQ(Count("real"), 1u);
    r->StartCoroutine(r->Scaled(0.2f));
    r->StartCoroutine(r->Real(0.2f));
    r->StopAllCoroutines();
    w.Advance(0.3f, kFrame);
    EXPECT_EQ(Count("scaled"), 0u);
    // Still the one mark from the first round, so the second Real was stopped as well.
    EXPECT_EQ(Count("real"), 1u);
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndEnds) {
    r->StartCoroutine(r->Throws());
    // The throw comes at the first resume. The further frames show that the ended routine is not
    // resumed or logged again.
    w.StepFrames(3, kFrame);
    ASSERT_EQ(w.log().ErrorCount(), 1u);
    EXPECT_NE(w.log().Lines()[0].text.find("broken routine"), std::string::npos);
    EXPECT_EQ(w.routines().Count(), 0u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    r->gameObject()->SetActive(false);
    // Zero is the id for "not started". Even the "begin" mark is missing, so calling a routine
    // function does not run its body; StartCoroutine does.
    EXPECT_EQ(r->StartCoroutine(r->Scaled(0.1f)), 0u);
    EXPECT_TRUE(r->marks.empty());
}
