// The frame at its edges: timed calls on the frame they fall due and repeats
// that keep their beat, a routine started during an update, a component
// switched off before its first frame, one very long frame, and an object
// taken off a kept one.

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace eng;

namespace {
// Records what the world does to it as frame numbers, so the tests can check on which frame
// something ran as well as whether it ran.
class Beat : public Behaviour {
    ENG_COMPONENT(Beat)
public:
    std::vector<int64_t> fired;  // frame of each Fire
    std::vector<std::string> marks;
    bool startInUpdate = false;
    int starts = 0;

    void Fire() { fired.push_back(World::Current()->time().frameCount); }
    void Start() override { ++starts; }
    void Update() override {
        if (!startInUpdate) return;
        // Cleared before the routine starts, so one request gives one routine however many updates
        // follow.
        startInUpdate = false;
        StartCoroutine(Frames());
    }
    void Mark(const char* m) {
        marks.push_back(std::string(m) + "@" + std::to_string(World::Current()->time().frameCount));
    }
    Routine Frames() {
        Mark("f0");
        co_await NextFrame{};
        Mark("f1");
    }
    // Invoke and InvokeRepeating are given the method as text, so it is registered under that
    // name.
    static void Reflect(ComponentBuilder<Beat>& b) { b.Method("Fire", &Beat::Fire); }
};
ENG_REGISTER(Beat)

struct Edges : ::testing::Test {
    World w;
    Beat* b = w.CreateObject("beat")->AddComponent<Beat>();
};
}  // namespace

TEST_F(Edges, ACallFallsOnTheFrameItIsDue) {
    b->Invoke("Fire", 0.3f);
    w.StepFrames(3, 0.1f);
    // Summed in double, three steps of 0.1f come to slightly less than 0.3f, so an exact
    // comparison would fire on frame 4.
    EXPECT_EQ(b->fired, (std::vector<int64_t>{3}));
}

TEST_F(Edges, RepeatsKeepTheirBeatOverUnevenFrames) {
    b->InvokeRepeating("Fire", 0.25f, 0.25f);
    // Uneven steps averaging 0.0228 s rarely land on a multiple of 0.25. Counting each repeat from
    // the frame that fired the last would add that overshoot every time and end below 40.
    const float frames[] = {0.013f, 0.021f, 0.034f, 0.017f, 0.029f};
    size_t i = 0;
    while (w.time().time < 10.0) w.Step(frames[i++ % 5]);
    EXPECT_EQ(b->fired.size(), 40u) << "every 0.25 s for 10 s";
}

TEST_F(Edges, ARoutineStartedInAnUpdateResumesOnTheNextFrame) {
    w.Step(1 / 60.0f);
    b->startInUpdate = true;
    w.Step(1 / 60.0f);
    // The earlier step was frame 1. The routine runs up to its first co_await within the update
    // that starts it, and the rest waits for frame 3.
    EXPECT_EQ(b->marks, (std::vector<std::string>{"f0@2"}));
    w.Step(1 / 60.0f);
    EXPECT_EQ(b->marks, (std::vector<std::string>{"f0@2", "f1@3"}));
}

TEST_F(Edges, NoStartUntilAComponentSwitchedOffBeforeItsFirstFrameIsOn) {
    Beat* off = w.CreateObject("off")->AddComponent<Beat>();
    off->SetEnabled(false);
    w.StepFrames(3, 1 / 60.0f);
    EXPECT_EQ(off->starts, 0);
    off->SetEnabled(true);
    w.Step(1 / 60.0f);
    EXPECT_EQ(off->starts, 1);
    // The fixture's own component was on throughout, and four steps still started it just once.
    EXPECT_EQ(b->starts, 1);
}

TEST_F(Edges, OneLongFrameAdvancesTheGameAtMostTheCap) {
    // Due between the cap and the 5 s step, so it would fire if timers ran on real time.
    b->Invoke("Fire", 1.0f);
    const float cap = w.time().maximumDeltaTime;
    w.Step(5.0f);
    EXPECT_NEAR(w.time().time, cap, 1e-6);
    EXPECT_NEAR(w.time().deltaTime, cap, 1e-6);
    EXPECT_NEAR(w.time().unscaledTime, 5.0, 1e-6) << "real time is what it was";
    EXPECT_TRUE(b->fired.empty()) << "a stall does not fire the timers";
}

TEST_F(Edges, AnObjectTakenOffAKeptOneIsKeptToo) {
    GameObject* music = w.CreateObject("Music");
    GameObject* track = w.CreateObject("Track", music->transform());
    DontDestroyOnLoad(music);
    // Only the parent was marked as kept; once detached, the track is a root itself and can no
    // longer rely on it.
    track->transform()->SetParent(nullptr);
    w.UnloadSceneObjects();
    EXPECT_NE(w.FindPath("Music"), nullptr);
    EXPECT_NE(w.FindPath("Track"), nullptr) << "kept through the load";
}
