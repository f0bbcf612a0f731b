// The order of the lifecycle hooks, objects made and removed mid-frame, and
// switching objects and components off and on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;

namespace {

// One list shared by all probes, so the order of hooks between objects can be compared as well as
// the order within one.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

class LifeProbe : public Behaviour {
    ENG_COMPONENT(LifeProbe)
public:
    std::string label = "p";
    // What to do from Update, once.
    std::function<void(LifeProbe&)> onUpdate;

    void Rec(const char* what) { Events().push_back(label + "." + what); }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override {
        Rec("Update");
        if (onUpdate) {
            // The action is moved to a local and the member emptied before the call, so it runs
            // once even if it throws, and it may set a new onUpdate without destroying the
            // function that is running. A moved-from std::function is not sure to be empty, hence
            // the explicit nullptr.
            auto f = std::move(onUpdate);
            onUpdate = nullptr;
            f(*this);
        }
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    static void Reflect(ComponentBuilder<LifeProbe>& b) { b.Field("label", &LifeProbe::label); }
};
ENG_REGISTER(LifeProbe)

class Lifecycle : public ::testing::Test {
protected:
    // The list is static and outlives the fixture, so events left by an earlier test have to go
    // first.
    void SetUp() override { Events().clear(); }
    LifeProbe* Make(const std::string& label, Transform* parent = nullptr) {
        GameObject* g = world.CreateObject(label, parent);
        auto* p = g->AddComponent<LifeProbe>();
        p->label = label;  // set after Awake on purpose: Awake logs the default
        return p;
    }
    // Hands over the events so far and empties the list, so each check sees only what happened
    // since the last one. Calling it without using the result just discards set-up noise.
    std::vector<std::string> Take() {
        auto e = Events();
        Events().clear();
        return e;
    }
    World world;
    // One fixed step per frame keeps the order easy to read.
    static constexpr float kFrame = 0.02f;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, AFrameRunsTheHooksInOrder) {
    Make("a");
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));  // at once, on an active object
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // The second frame has no Start: that hook runs once, before the component's first updates.
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    LifeProbe* a = Make("a");
    LifeProbe* b = Make("b");
    world.Step(kFrame);
    Take();
    Ref<LifeProbe> bRef = b;
    // a comes first in the update order, so b is queued before its own turn. That shows a queued
    // object still finishes its frame.
    a->onUpdate = [b](LifeProbe&) { Destroy(b->gameObject()); };
    world.Step(kFrame);
    // b still runs this frame's Update and LateUpdate, then goes.
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                         "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(bRef);
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartNextFrame) {
    LifeProbe* a = Make("a");
    world.Step(kFrame);
    Take();
    // Awake and OnEnable run inside Make, in the middle of a's Update, and are logged as p because
    // the label is set afterwards. Start and the updates wait for the next frame.
    a->onUpdate = [this](LifeProbe&) { Make("n"); };
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "p.Awake", "p.OnEnable", "a.LateUpdate"}));
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"n.Start", "a.FixedUpdate", "n.FixedUpdate", "a.Update", "n.Update",
                         "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(Lifecycle, SwitchingOffAndOnAnObjectAndItsChildren) {
    LifeProbe* parent = Make("parent");
    LifeProbe* child = Make("child", parent->transform());
    world.Step(kFrame);
    Take();
    // Only the parent's own switch changes. The child keeps activeSelf true but counts as inactive
    // through its parent, and its hooks run after the parent's.
    parent->gameObject()->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_EQ(Take(), (V{"parent.OnDisable", "child.OnDisable"}));
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());
    parent->gameObject()->SetActive(true);
    world.Step(kFrame);
    // Start ran once already: switching back on does not repeat it.
    EXPECT_EQ(Take(),
              (V{"parent.OnEnable", "child.OnEnable", "parent.FixedUpdate", "child.FixedUpdate",
                 "parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstSwitchedOn) {
    GameObject* g = world.CreateObject("sleeper");
    // The object is switched off before the component is added, which holds Awake back until the
    // first SetActive(true). By then the label is set, so the log says s and not p.
    g->SetActive(false);
    auto* p = g->AddComponent<LifeProbe>();
    p->label = "s";
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());
    g->SetActive(true);
    EXPECT_EQ(Take(), (V{"s.Awake", "s.OnEnable"}));
    world.Step(kFrame);
    EXPECT_EQ(Take().front(), "s.Start");
}

TEST_F(Lifecycle, ADisabledComponentAwakesButDoesNotStartUntilEnabled) {
    GameObject* g = world.CreateObject("d");
    // Outside a batch, AddComponent on an active object runs Awake and OnEnable at once. The batch
    // delays them to EndBatch, by which time the component has its label and is disabled, so only
    // d.Awake is logged.
    world.BeginBatch();
    auto* p = g->AddComponent<LifeProbe>();
    p->label = "d";
    p->SetEnabled(false);
    world.EndBatch();
    EXPECT_EQ(Take(), (V{"d.Awake"}));
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());
    // OnEnable answers at once, but the Start that was held back comes with the next step.
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (V{"d.OnEnable"}));
    world.Step(kFrame);
    EXPECT_EQ(Take().front(), "d.Start");
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (V{"d.OnDisable"}));
    // Disabling a component leaves its object active; the two switches are separate.
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
}

TEST_F(Lifecycle, DestroyingAnObjectRemovesItsChildren) {
    LifeProbe* parent = Make("parent");
    LifeProbe* child = Make("child", parent->transform());
    Ref<GameObject> childObj = child->gameObject();
    Ref<Transform> childT = child->transform();
    world.Step(kFrame);
    Take();
    Destroy(parent->gameObject());
    world.Step(kFrame);
    auto e = Take();
    // The frame's ordinary updates come first in the log; the last four events are the removal.
    // Both are disabled before either is destroyed, the parent ahead of the child each time.
    V tail(e.end() - 4, e.end());
    EXPECT_EQ(tail,
              (V{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(childObj);
    EXPECT_FALSE(childT);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    LifeProbe* a = Make("a");
    Ref<LifeProbe> ref = a;
    // Taken while a is alive. Destroying one component does not free its object, so g can still be
    // used after the step.
    GameObject* g = a->gameObject();
    Destroy(a);
    world.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<LifeProbe>(), nullptr);
    EXPECT_EQ(world.FindPath("a"), g);
}

TEST_F(Lifecycle, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LifeProbe* a = Make("a");
    Make("b");
    world.Step(kFrame);
    Take();
    // Using an empty Ref throws. The world catches it around this one callback, so b still gets
    // its Update.
    a->onUpdate = [](LifeProbe&) {
        Ref<GameObject> empty;
        empty->SetActive(false);
    };
    world.Step(kFrame);
    auto e = Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "b.Update"), e.end());
    // An assert, because the next line reads the last log entry, which must exist. The message
    // names the type, the hook and the object.
    ASSERT_EQ(world.log().ErrorCount(), 1u);
    EXPECT_NE(world.log().Lines().back().text.find("LifeProbe.Update on a"), std::string::npos);
}

TEST_F(Lifecycle, ObjectsFreedWhileTheUpdatesRunAreSkippedSafely) {
    // A scene swapped from inside an Update frees objects the update list is
    // still walking; the walk must neither read freed memory nor run past
    // the list's end.
    LifeProbe* kept = Make("kept");
    // Without this the unload would also free the object whose Update is calling it. kept is made
    // first, so its Update runs before those of the old ones.
    world.DontDestroyOnLoad(kept->gameObject());
    for (int i = 0; i < 5; ++i) Make("old" + std::to_string(i));
    world.Step(kFrame);
    Take();
    kept->onUpdate = [this](LifeProbe&) { world.UnloadSceneObjects(); };
    world.Step(kFrame);
    auto e = Take();
    // The unload takes effect before old0's turn comes, unlike Destroy, which would have let it
    // finish the frame. The removed objects still get their OnDestroy, once.
    EXPECT_EQ(std::count(e.begin(), e.end(), "old0.Update"), 0);
    EXPECT_EQ(std::count(e.begin(), e.end(), "old4.OnDestroy"), 1);
    EXPECT_EQ(world.ObjectCount(), 1u);
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"kept.FixedUpdate", "kept.Update", "kept.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentThatStartsLateStillUpdatesInTheOrderItWasAdded) {
    LifeProbe* a = Make("a");
    LifeProbe* b = Make("b");
    // Switched off before the first step, so b has not had its Start when that frame ends.
    b->SetEnabled(false);
    Make("c");
    Take();
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"a.Start", "c.Start", "a.FixedUpdate", "c.FixedUpdate", "a.Update",
                         "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    // b starts a frame later than c, yet its updates go between a and c: the place in the order
    // comes from when a component was added, not from when it started.
    b->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"b.OnEnable", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                         "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                         "c.LateUpdate"}));
    // Switched off and on again, a component keeps its place, ahead of one
    // added since.
    a->SetEnabled(false);
    world.Step(kFrame);
    Take();
    // d joins while a is switched off. When a comes back it still goes first, and as it has
    // started before, it gets no second Start.
    LifeProbe* d = Make("d");
    world.Step(kFrame);
    Take();
    a->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(Take(), (V{"a.OnEnable", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                         "d.FixedUpdate", "a.Update", "b.Update", "c.Update", "d.Update",
                         "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
    EXPECT_TRUE(d->enabled());
}

TEST_F(Lifecycle, SwitchingOthersOnOrOffDuringTheUpdatesTakesEffectAtOnce) {
    // a, first in the list, switches b on and c off from its Update: b's
    // Update runs this very frame and c's does not.
    LifeProbe* a = Make("a");
    LifeProbe* b = Make("b");
    LifeProbe* c = Make("c");
    world.Step(kFrame);
    // b has already started by now. Switched on again during the updates, it has no Start to wait
    // for and can run its Update in the same frame.
    b->SetEnabled(false);
    world.Step(kFrame);
    Take();
    a->onUpdate = [b, c](LifeProbe&) {
        b->SetEnabled(true);
        c->SetEnabled(false);
    };
    world.Step(kFrame);
    // b has no FixedUpdate here because that phase was over when it was switched on. c has one,
    // but loses its Update and LateUpdate.
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "b.OnEnable", "c.OnDisable",
                         "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsSwitchedOnInReverseStartSoButUpdateInTheOrderAdded) {
    std::vector<LifeProbe*> probes;
    for (const char* label : {"a", "b", "c", "d"}) {
        probes.push_back(Make(label));
        // Switched off before any step, so these four have not started; e, made next, starts in
        // the frame that follows.
        probes.back()->SetEnabled(false);
    }
    LifeProbe* e = Make("e");
    world.Step(kFrame);
    Take();
    // Switching on from d back to a sets the order of the Starts only; the updates below still run
    // from a to e.
    for (auto it = probes.rbegin(); it != probes.rend(); ++it) (*it)->SetEnabled(true);
    world.Step(kFrame);
    auto events = Take();
    V updates;
    // The dot matters: a.FixedUpdate and a.LateUpdate also end in Update, but not in .Update, so
    // they are left out.
    for (const auto& ev : events)
        if (ev.ends_with(".Update") || ev.ends_with(".Start")) updates.push_back(ev);
    EXPECT_EQ(updates, (V{"d.Start", "c.Start", "b.Start", "a.Start", "a.Update", "b.Update",
                          "c.Update", "d.Update", "e.Update"}));
    EXPECT_TRUE(e->enabled());
}
