/*
 * Runs a game world: it owns the objects and services, steps them through each frame, and creates,
 * clones, finds and destroys them. Code elsewhere holds slot-and-generation handles, which come up
 * empty once their object is freed. Switching a component on wakes it and queues it for Start;
 * once started, it joins the per-frame lists that the frame walks. Destroy requests only queue up,
 * and the sweeps near the end of the frame free them, running callbacks before any memory goes.
 * Batches hold back waking until a whole group of objects is built, which is how cloning fills in
 * fields and references before game code sees them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

namespace eng {

namespace {
World* g_current = nullptr;
// Makes `w` the world game code runs in, and its clock the one Time reads.
void SetCurrent(World* w) {
    g_current = w;
    // With no world left the clock falls back to a fixed one, so the pointer stays valid to read.
    detail::g_clock = w ? &w->time() : &detail::kStillClock;
}
// Kept in construction order, so when a world dies the newest survivor can take over as the
// current one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Generations are never reused within a process, so a handle from a dead
// world, or to a dead object whose slot was taken again, stays empty.
std::atomic<uint32_t> g_nextGen{1};
}  // namespace

World::World() {
    slots_.push_back({});  // slot 0 is the empty handle
    LiveWorlds().push_back(this);
    SetCurrent(this);
}

World::~World() {
    // Callbacks run during teardown must see this world as current, even if another one was
    // stepped last.
    SetCurrent(this);
    // Quitting: every object gets its OnDisable and OnDestroy, as at the end
    // of a game, then the services go.
    routines_.Clear();
    std::vector<GameObject*> all;
    for (Transform* r : std::vector<Transform*>(roots_)) CollectSubtree(r->gameObject(), all);
    // Runs before the systems are cleared, so OnDisable and OnDestroy can still reach the
    // services.
    FreeObjects(all, true);
    // A second time, for routines that the callbacks above may have started.
    routines_.Clear();
    arrivingSystems_.clear();
    systems_.clear();
    systemsByIndex_.clear();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    SetCurrent(live.empty() ? nullptr : live.back());
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    SetCurrent(this);
}

// ---------------------------------------------------------------------------
// The frame. In this order:
//   1. Start for components enabled since the last frame
//   2. systems' FrameBegin (input is read)
//   3. fixed steps, as many as the scaled time calls for: FixedUpdate on
//      components, then systems' FixedStep (physics, triggers)
//   4. Start for anything switched on during the fixed steps
//   5. Update, then systems' AfterUpdate (tweens)
//   6. timed invocations that are due
//   7. routines whose wait is over
//   8. LateUpdate, then systems' AfterLateUpdate (animators and their events)
//   9. deferred destroys, then systems' FrameEnd (pending scene loads)
//  10. systems' Render
void World::Step(float dt) {
    SetCurrent(this);
    dt = std::max(dt, 0.0f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies before the scale. With dt 1.0, a maximum of 0.25 and a timeScale of 0.5,
    // game time moves on 0.125 while unscaledTime moves on the full 1.0.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    RunStarts();
    RunSystems(&System::FrameBegin);
    RunFixedSteps();
    RunStarts();
    RunList(
        updaters_, [](Component* c) { c->Update(); }, "Update");
    RunSystems(&System::AfterUpdate);
    invoker_.RunDue(*this, time_.time);
    routines_.RunDue(*this);
    RunList(
        lateUpdaters_, [](Component* c) { c->LateUpdate(); }, "LateUpdate");
    RunSystems(&System::AfterLateUpdate);
    SweepDestroyed();
    RunSystems(&System::FrameEnd);
    // Catches what the FrameEnd hooks queued for destruction, so Render does not see it.
    SweepDestroyed();
    RunSystems(&System::Render);
}

// Steps whole frames until at least `seconds` of unscaled time have passed. The 1e-7 taken off
// absorbs rounding: four frames of 0.25 make up one second, and a sum landing a hair short of it
// does not cost a fifth frame.
void World::Advance(float seconds, float dt) {
    double end = time_.unscaledTime + seconds - 1e-7;
    while (time_.unscaledTime < end) Step(dt);
}

void World::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

void World::RunStarts() {
    // A frame stepped from inside a callback starts nothing while the outer
    // frame walks its lists; the outer frame's next phase does.
    if (pendingStart_.empty() || walkingLists_ > 0) return;
    std::vector<RefBase> batch;
    // Taken out first, so a component enabled by one of these Start calls goes into a fresh list
    // and waits for the next RunStarts.
    batch.swap(pendingStart_);
    CloseListHoles();
    bool outOfOrder = false;
    for (const RefBase& r : batch) {
        auto* c = static_cast<Component*>(r.Resolve());
        // Skips components freed since they were queued, ones switched off again, and repeats. A
        // component turned on, off and on before its first frame is queued twice, and `started_`
        // lets only the first entry through. One that is off now is queued again by Activate when
        // it comes back.
        if (!c || c->started_ || !c->live_) continue;
        // Marked and listed before Start runs, because Unlist trusts `started_` to tell whether
        // the lists hold the component. If Start leads to it being freed, its entries are still
        // found.
        c->started_ = true;
        outOfOrder |= ListStarted(c);
        SafeCall(c, "Start", [c] { c->Start(); });
    }
    // Generations grow with each component added, so sorting by them puts
    // the lists back in the order the components were added in. Nothing
    // walks them meanwhile, and nothing freed leaves a hole outside a walk.
    if (outOfOrder)
        for (auto* v : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
            std::sort(v->begin(), v->end(),
                      [](const Component* a, const Component* b) { return a->gen_ < b->gen_; });
}

// Turns scaled frame time into whole fixed steps and carries the remainder to the next frame. With
// a step of 0.1, a frame of 0.25 runs two steps and leaves 0.05. A step length of zero or less
// turns fixed stepping off. The length is read once, so a change made by a callback applies from
// the next frame.
void World::RunFixedSteps() {
    const float fixed = time_.fixedDeltaTime;
    if (fixed <= 0) return;
    time_.fixedAccumulator += time_.deltaTime;
    // Bounds the work in one frame: a maximumDeltaTime of 0.25 with a step of 0.1 gives ceil(2.5),
    // so three steps at most.
    const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / fixed));
    int steps = 0;
    // The slack lets a step run when rounding has left the accumulator just under a full step. The
    // accumulator can then end slightly below zero.
    while (time_.fixedAccumulator + 1e-7 >= fixed && steps < maxSteps) {
        time_.fixedAccumulator -= fixed;
        time_.fixedTime += fixed;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        RunList(
            fixedUpdaters_, [](Component* c) { c->FixedUpdate(); }, "FixedUpdate");
        RunSystems(&System::FixedStep);
        time_.inFixedStep = false;
        ++steps;
    }
    // At the limit the backlog is dropped rather than carried, or slow frames would pile up ever
    // more steps. With a limit of three and 0.5 stored at 0.1 a step, the 0.2 left over is
    // discarded. Taking the minimum, not plain zero, keeps a small negative remainder.
    if (steps == maxSteps) time_.fixedAccumulator = std::min(time_.fixedAccumulator, 0.0);
}

template <class Hook>
void World::RunList(std::vector<Component*>& list, Hook hook, const char* what) {
    // The list holds started components only, and it neither grows nor moves
    // while it is walked: a component started meanwhile joins it between
    // walks, and one freed meanwhile (a broken template dropped from inside
    // an Update) leaves a hole, closed at the next sweep. So each step asks
    // only whether the component is still switched on.
    ++walkingLists_;
    Component* const* at = list.data();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = at[i];
        if (c && c->live_) SafeCall(c, what, [c, hook] { hook(c); });
    }
    // A count, not a flag, because a callback may step the world again. The lists stay pinned
    // until the outermost walk ends.
    --walkingLists_;
}

// Appends a component to the list of each frame callback its type has, and reports whether that
// broke generation order. If a list ends with generation 12 and `c` has 9, the result is true and
// RunStarts sorts. Reading the last entry needs lists without holes, which is why RunStarts closes
// them first.
bool World::ListStarted(Component* c) {
    const ComponentType& type = c->Type();
    bool outOfOrder = false;
    auto place = [c, &outOfOrder](std::vector<Component*>& list) {
        outOfOrder |= !list.empty() && list.back()->gen_ > c->gen_;
        list.push_back(c);
    };
    if (type.hasUpdate) place(updaters_);
    if (type.hasFixedUpdate) place(fixedUpdaters_);
    if (type.hasLateUpdate) place(lateUpdaters_);
    return outOfOrder;
}

// Does nothing during a walk, since erasing would shift entries under RunList. The dirty flag then
// stays set for a later call.
void World::CloseListHoles() {
    if (!listsDirty_ || walkingLists_ > 0) return;
    listsDirty_ = false;
    for (auto* v : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
        v->erase(std::remove(v->begin(), v->end(), nullptr), v->end());
}

// Removes the components that `gone` picks from the three lists. During a walk they are only
// nulled in place, so the address and count RunList saved stay correct; otherwise they are erased
// at once.
void World::DropFromLists(const std::function<bool(const Component*)>& gone) {
    for (auto* v : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) {
        if (walkingLists_ > 0) {
            for (Component*& c : *v)
                if (c && gone(c)) c = nullptr;
            listsDirty_ = true;
        } else {
            v->erase(
                std::remove_if(v->begin(), v->end(), [&](Component* c) { return !c || gone(c); }),
                v->end());
        }
    }
}

// Logs in the form "Type.Update on Path: message". Without a component, `what` alone names the
// source.
void World::ReportCallbackError(const Component* c, const char* what, const char* msg) {
    std::string where =
        c ? c->Type().name + "." + what + " on " + c->gameObject()->Path() : std::string(what);
    log_.Write(LogLevel::Error, where + ": " + msg, time_.frameCount);
}

// ---------------------------------------------------------------------------
// Slots and objects

void World::AssignSlot(Object* o) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    uint32_t gen = g_nextGen.fetch_add(1);
    // Zero turns up only when the counter wraps past 4294967295, and is skipped so that no object
    // carries it.
    if (gen == 0) gen = g_nextGen.fetch_add(1);
    slots_[slot] = {o, gen};
    o->slot_ = slot;
    o->gen_ = gen;
}

// Empties the slot so that handles to the object stop resolving. It acts only when the slot really
// belongs to `o`, and resetting `slot_` to 0 makes a second call harmless.
void World::ReleaseSlot(Object* o) {
    if (o->slot_ == 0 || o->slot_ >= slots_.size()) return;
    if (slots_[o->slot_].obj != o) return;
    slots_[o->slot_] = {};
    freeSlots_.push_back(o->slot_);
    o->slot_ = 0;
}

// Builds an object whose first component is its Transform. A child takes its active state and
// keep-on-load flag from the hierarchy it joins; an object without a parent becomes a root.
GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>();
    GameObject* g = go.get();
    g->world_ = this;
    g->name = std::move(name);
    g->scene_ = currentScene_;
    AssignSlot(g);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = g;
    // A Transform gets no Awake or Start, so it counts as past both from the outset.
    t->awoken_ = t->started_ = true;
    AssignSlot(t.get());
    g->transform_ = t.get();
    g->components_.push_back(std::move(t));
    // The position in `objects_`, which FreeObjects uses to free the entry without a search.
    // Compaction must keep it up to date.
    g->index_ = objects_.size();
    objects_.push_back(std::move(go));
    ++liveObjects_;
    if (parent) {
        g->transform_->SetParentRaw(parent);
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        g->keepOnLoad_ = parent->root()->gameObject()->keepOnLoad_;
    } else {
        roots_.push_back(g->transform_);
    }
    if (batchDepth_ > 0) batchObjects_.push_back(g);
    return g;
}

size_t World::ObjectCount() const {
    return liveObjects_;
}

// Throws for a Transform or an abstract type before anything is changed. Outside a batch on an
// active object, Awake and OnEnable have run by the time this returns; inside a batch they wait
// for EndBatch.
Component* World::AddComponent(GameObject* go, const ComponentType& type) {
    if (&type == &Transform::StaticType())
        throw std::invalid_argument("an object has exactly one Transform");
    if (!type.create) throw std::invalid_argument("component type " + type.name + " is abstract");
    std::unique_ptr<Component> c = type.create();
    Component* p = c.get();
    p->gameObject_ = go;
    AssignSlot(p);
    go->components_.push_back(std::move(c));
    if (batchDepth_ > 0) {
        batchComponents_.push_back(p);
        return p;
    }
    if (go->activeInHierarchy_) Activate(p);
    return p;
}

// Brings a component to life on an active object: Awake once in its lifetime, then OnEnable if it
// is enabled, then a place in the queue for Start. A disabled component still gets its Awake. Each
// flag is set before its callback, so a callback that comes back here does not run the same stage
// twice.
void World::Activate(Component* c) {
    if (c == c->gameObject_->transform_) return;
    if (!c->awoken_) {
        if (batchDepth_ > 0) return;  // EndBatch wakes it
        c->awoken_ = true;
        SafeCall(c, "Awake", [c] { c->Awake(); });
        if (!c->gameObject_->activeInHierarchy_) return;  // Awake switched it off
    }
    // Checked after Awake, which may itself have disabled the component, or toggled it so that a
    // nested call has already made it live.
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->started_)
            pendingStart_.push_back([c] {
                RefBase r;
                r.Set(c);
                return r;
            }());
    }
}

// Used when the object goes inactive. Routines stop even if the component was already disabled,
// but OnDisable runs only if it was live.
void World::Deactivate(Component* c) {
    if (c == c->gameObject_->transform_) return;
    routines_.StopOwner(c);
    if (c->live_) {
        c->live_ = false;
        SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Recomputes the active state from `go` downward. A child whose state comes out the same is not
// followed further, as nothing below it can change: switching off a parent leaves an already
// inactive branch alone.
void World::RefreshHierarchy(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    // Children first learn their new state, then every component is brought
    // in line with the state its object has when its turn comes, so a
    // callback that switches something else on or off is never undone.
    std::vector<GameObject*> changed{go};
    for (size_t i = 0; i < changed.size(); ++i)
        for (Transform* ch : changed[i]->transform_->children_) {
            GameObject* g = ch->gameObject();
            bool a = changed[i]->activeInHierarchy_ && g->activeSelf_;
            if (a != g->activeInHierarchy_) {
                g->activeInHierarchy_ = a;
                changed.push_back(g);
            }
        }
    for (GameObject* g : changed) {
        // Indexed and checked against the size each time, because a callback may add components to
        // this object and move the array.
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            if (g->activeInHierarchy_)
                Activate(c);
            else
                Deactivate(c);
        }
    }
}

// Records the object's own switch and applies it together with the parent's state. Turning on an
// object under an inactive parent changes only `activeSelf_`; its components wake when the parent
// does.
void World::SetActive(GameObject* go, bool on) {
    if (go->activeSelf_ == on) return;
    go->activeSelf_ = on;
    Transform* p = go->transform_->parent_;
    RefreshHierarchy(go, !p || p->gameObject()->activeInHierarchy_);
}

void World::SetEnabled(Component* c, bool on) {
    if (c == c->gameObject_->transform_) return;
    if (c->enabled_ == on) return;
    c->enabled_ = on;
    // Until the component has woken on an active object only the flag changes, and Activate reads
    // it later.
    if (!c->awoken_ || !c->gameObject_->activeInHierarchy_) return;
    if (on)
        Activate(c);
    else if (c->live_) {
        // Does not go through Deactivate, so unlike switching off the object, disabling a
        // component leaves its routines running.
        c->live_ = false;
        SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Moves a transform under `p`, or makes it a root when `p` is null. A move beneath its own
// descendant would close a loop that tree walks never leave, so it is logged and refused.
void World::SetParent(Transform* t, Transform* p, bool worldPositionStays) {
    if (p == t->parent_) return;
    if (p && p->IsChildOf(t)) {
        log_.Write(LogLevel::Error,
                   "can't parent " + t->gameObject()->Path() + " under its own child",
                   time_.frameCount);
        return;
    }
    // World pose and keep-on-load state are read before the link changes; afterwards they would
    // come from the new parent.
    Vec3 wp = t->position();
    Quat wr = t->rotation();
    Vec3 ws = t->lossyScale();
    bool wasKept = t->root()->gameObject()->keepOnLoad_;
    if (!t->parent_) roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
    t->SetParentRaw(p);
    if (!p) {
        roots_.push_back(t);
        // Unloading looks at this flag on roots only, so a child cut loose from a kept tree takes
        // the flag along.
        t->gameObject()->keepOnLoad_ = wasKept;
    }
    if (worldPositionStays) {
        t->SetPosition(wp);
        t->SetRotation(wr);
        if (p) {
            Vec3 ps = p->lossyScale();
            // Turns world scale into local scale axis by axis: a world scale of 2 under a parent
            // scaled by 4 becomes 0.5. A parent axis near zero can't be divided by, so the value
            // is used as it is.
            auto div = [](float a, float b) { return std::fabs(b) > kEpsilon ? a / b : a; };
            t->SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        } else {
            t->SetLocalScale(ws);
        }
    }
    t->MarkDirty();
    RefreshHierarchy(t->gameObject(), !p || p->gameObject()->activeInHierarchy_);
}

// Reorders the roots; a transform that is not a root is ignored. The index counts positions after
// `t` is taken out, so moving A to 2 in A, B, C, D gives B, C, A, D. Values out of range go to the
// nearest end.
void World::MoveRoot(Transform* t, int index) {
    auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it == roots_.end()) return;
    roots_.erase(it);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, t);
}

// Marks the root, not the object itself, so the whole tree it belongs to survives a scene unload.
void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go->transform_->root()->gameObject()->keepOnLoad_ = true;
}

// ---------------------------------------------------------------------------
// Destroying

void World::Destroy(Object* o, float delay) {
    if (!o || o->destroying_ || o->slot_ == 0) return;
    if (dynamic_cast<Transform*>(o)) {
        log_.Write(LogLevel::Error, "a Transform can't be destroyed; destroy its object",
                   time_.frameCount);
        return;
    }
    RefBase r;
    r.Set(o);
    if (delay > 0) {
        // Due in scaled time, so a timeScale of 0 holds it back. The target is not marked as being
        // destroyed yet, so an immediate Destroy can still come first, and the handle then
        // resolves to nothing.
        delayed_.push_back({time_.time + delay, r});
        return;
    }
    o->destroying_ = true;
    destroyQueue_.push_back(o);
}

// Appends `go` and everything below it, level by level, leaving earlier entries of `out` alone.
// For A with children B and C, and D under B, the order is A, B, C, D: parents come before their
// descendants.
void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    size_t start = out.size();
    out.push_back(go);
    for (size_t i = start; i < out.size(); ++i)
        for (Transform* c : out[i]->transform_->children_) out.push_back(c->gameObject());
}

void World::SweepDestroyed() {
    CloseListHoles();
    // A small allowance for rounding: at time 2.0, something due at 2.000005 goes now rather than
    // a frame later.
    const double dueBy = time_.time + 1e-5;
    if (std::any_of(delayed_.begin(), delayed_.end(),
                    [dueBy](const DelayedDestroy& d) { return d.due <= dueBy; })) {
        std::vector<DelayedDestroy> due;
        auto keep = std::stable_partition(delayed_.begin(), delayed_.end(),
                                          [dueBy](const auto& d) { return d.due > dueBy; });
        due.assign(keep, delayed_.end());
        delayed_.erase(keep, delayed_.end());
        for (auto& d : due)
            if (Object* o = d.target.Resolve()) Destroy(o);
    }
    // Loops because OnDisable and OnDestroy may destroy more things, which then go in the same
    // sweep.
    while (!destroyQueue_.empty()) {
        // Handles, not pointers: an object queued on its own may already have
        // gone with its parent.
        std::vector<RefBase> queue;
        for (Object* o : destroyQueue_) {
            RefBase r;
            r.Set(o);
            queue.push_back(r);
        }
        destroyQueue_.clear();
        std::vector<GameObject*> gos;
        std::unordered_set<GameObject*> seen;
        for (const RefBase& r : queue) {
            Object* o = r.Resolve();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (seen.count(go)) continue;
                std::vector<GameObject*> sub;
                CollectSubtree(go, sub);
                // An object queued on its own as well as through its parent enters `gos` once,
                // whichever request came first.
                for (GameObject* g : sub)
                    if (seen.insert(g).second) gos.push_back(g);
            }
        }
        // Components whose object is going too are left to FreeObjects, so their callbacks run
        // once. The rest are freed singly, before the objects.
        for (const RefBase& r : queue)
            if (auto* c = dynamic_cast<Component*>(r.Resolve()); c && !seen.count(c->gameObject_))
                FreeComponent(c, true);
        // Children queued on their own come after their parent in `gos`, and
        // a parent whose subtree was collected covers them; drop repeats.
        if (!gos.empty()) FreeObjects(gos, true);
    }
}

void World::Unlist(Component* c) {
    if (!c->started_) return;  // never listed
    DropFromLists([c](const Component* x) { return x == c; });
}

// Frees one component while its object lives on. Callbacks come first, while handles to it still
// resolve; then its routines, timed calls and list entries go, since they refer to it, and last
// the owning pointer. `c` is dangling on return. DiscardBatch passes false, as its components
// never woke.
void World::FreeComponent(Component* c, bool callbacks) {
    GameObject* go = c->gameObject_;
    if (callbacks) {
        c->destroying_ = true;
        if (c->live_) {
            c->live_ = false;
            SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    routines_.StopOwner(c);
    invoker_.Forget(c);
    Unlist(c);
    routines_.Compact();
    ReleaseSlot(c);
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

// Frees a group of objects in stages: every OnDisable, then every OnDestroy, then links and slots,
// then memory. Because of this order, an OnDestroy can still reach other members of the group. The
// group should hold whole subtrees, as children are unlinked here but not collected.
void World::FreeObjects(const std::vector<GameObject*>& gos, bool callbacks) {
    if (callbacks) {
        for (GameObject* g : gos) g->destroying_ = true;
        for (GameObject* g : gos)
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                if (c == g->transform_ || !c->live_) continue;
                c->live_ = false;
                SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
            }
        for (GameObject* g : gos)
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                c->destroying_ = true;
                if (c == g->transform_ || !c->awoken_) continue;
                SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
    }
    // Gathered into one set so that the frame lists are filtered in a single pass, not once per
    // component.
    std::unordered_set<const Component*> dying;
    for (GameObject* g : gos)
        for (const auto& c : g->components_) {
            dying.insert(c.get());
            routines_.StopOwner(c.get());
            invoker_.Forget(c.get());
        }
    DropFromLists([&dying](const Component* c) { return dying.count(c) > 0; });
    routines_.Compact();

    std::unordered_set<const GameObject*> gone(gos.begin(), gos.end());
    for (GameObject* g : gos) {
        Transform* t = g->transform_;
        // Only a surviving parent needs its child list mended. A parent inside the group clears
        // its own list.
        if (t->parent_ && !gone.count(t->parent_->gameObject())) {
            auto& sib = t->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
            t->parent_->MarkDirty();
        }
        if (!t->parent_) roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
        t->parent_ = nullptr;
        t->children_.clear();
        for (const auto& c : g->components_) ReleaseSlot(c.get());
        ReleaseSlot(g);
    }
    // A separate loop, because the one above still reads the parents of objects whose turn comes
    // later.
    for (GameObject* g : gos) {
        objects_[g->index_].reset();
        --liveObjects_;
    }
    // Keep creation order for lookups; compact the list when it gets holey.
    if (objects_.size() > 64 && liveObjects_ * 2 < objects_.size()) {
        // Runs when fewer than half the entries of a list longer than 64 are in use: 100 entries
        // with 49 live shrink to 49, while 50 live are left as they are.
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r)
            if (objects_[r]) {
                objects_[r]->index_ = w;
                objects_[w++] = std::move(objects_[r]);
            }
        objects_.resize(w);
    }
}

// Frees the roots that belong to neither scene `keep` nor the keep-on-load set. Children share the
// fate of their root, whatever scene they were made in.
void World::UnloadSceneObjects(int keep) {
    std::vector<GameObject*> gos;
    for (Transform* r : std::vector<Transform*>(roots_))
        if (!r->gameObject()->keepOnLoad_ && r->gameObject()->scene_ != keep)
            CollectSubtree(r->gameObject(), gos);
    FreeObjects(gos, true);
    // Drops timed destroys whose target has just gone.
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const DelayedDestroy& d) { return d.target.IsNull(); }),
                   delayed_.end());
}

// ---------------------------------------------------------------------------
// Batches and clones

void World::BeginBatch() {
    ++batchDepth_;
}

// Batches nest, and only the outermost end wakes components, in the order they were added. A call
// without an open batch does nothing.
void World::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<RefBase> comps;
    for (Component* c : batchComponents_) {
        RefBase r;
        r.Set(c);
        comps.push_back(r);
    }
    // Cleared before anything wakes, because an Awake may clone something and so open a batch of
    // its own. The handles in `comps` cover components freed by an earlier Awake.
    batchComponents_.clear();
    batchObjects_.clear();
    for (const RefBase& r : comps) {
        auto* c = static_cast<Component*>(r.Resolve());
        if (c && c->gameObject_->activeInHierarchy_) Activate(c);
    }
}

// Abandons all open batches, however deep, and removes what they made without callbacks, since
// none of it has woken.
void World::DiscardBatch() {
    batchDepth_ = 0;
    std::vector<GameObject*> gos;
    std::unordered_set<GameObject*> made(batchObjects_.begin(), batchObjects_.end());
    for (GameObject* g : batchObjects_) gos.push_back(g);
    // Components added to objects that existed before the batch are removed one by one; those on
    // new objects go with their object.
    for (Component* c : batchComponents_)
        if (!made.count(c->gameObject_)) FreeComponent(c, false);
    batchComponents_.clear();
    batchObjects_.clear();
    FreeObjects(gos, false);
}

// Copies one object and then its children recursively, noting each original and its copy in `map`.
// It relies on the batch opened by Instantiate, so no Awake sees half-copied fields. References
// still point at the originals until the Remapper has run.
GameObject* World::CloneTree(const GameObject* src, Transform* parent,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject* g = CreateObject(src->name, parent);
    g->tag = src->tag;
    g->layer = src->layer;
    map[src] = g;
    map[src->transform_] = g->transform_;
    Transform* t = g->transform_;
    t->localPos_ = src->transform_->localPos_;
    t->localRot_ = src->transform_->localRot_;
    t->localScale_ = src->transform_->localScale_;
    t->MarkDirty();
    for (const auto& c : src->components_) {
        if (c.get() == src->transform_) continue;
        Component* n = AddComponent(g, c->Type());
        n->enabled_ = c->enabled_;
        for (const FieldInfo& f : c->Type().fields)
            if (f.name != "enabled")
                f.copy(static_cast<Component*>(n), static_cast<const Component*>(c.get()));
        map[c.get()] = n;
    }
    // Set before the children are cloned, so that CreateObject gives them the right inherited
    // state.
    SetActive(g, src->activeSelf_);
    for (Transform* ch : src->transform_->children_) CloneTree(ch->gameObject(), t, map);
    return g;
}

namespace {
// Redirects references within the cloned tree to the copies. A field that pointed at the
// original's child ends up at the clone's child, while one that pointed outside the tree keeps its
// target.
struct Remapper : RefVisitor {
    const std::unordered_map<const Object*, Object*>& map;
    explicit Remapper(const std::unordered_map<const Object*, Object*>& m) : map(m) {}
    void Visit(RefBase& r) override {
        Object* o = r.Resolve();
        if (!o) return;
        auto it = map.find(o);
        if (it != map.end()) r.Set(it->second);
    }
};
}  // namespace

// Clones in a batch: copy the tree, redirect references, then wake. References are handled after
// the whole copy because a field may point to an object cloned later. Only the root is renamed, so
// "Coin" becomes "Coin(Clone)". Inside an outer batch, waking waits for that one to end.
GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) throw NullReference("Instantiate of an empty object");
    std::unordered_map<const Object*, Object*> map;
    BeginBatch();
    GameObject* root = CloneTree(original, parent, map);
    root->name += "(Clone)";
    Remapper remap(map);
    for (const auto& [from, to] : map) {
        auto* c = dynamic_cast<Component*>(to);
        if (!c || c == c->gameObject_->transform_) continue;
        for (const FieldInfo& f : c->Type().fields)
            if (f.visitRefs) f.visitRefs(static_cast<Component*>(c), remap);
    }
    EndBatch();
    return root;
}

GameObject* World::Instantiate(const GameObject* original) {
    GameObject* g = Instantiate(original, static_cast<Transform*>(nullptr));
    // The clone is a root, so it takes the original's world pose and scale; copied local values
    // would misplace a clone of a nested object.
    g->transform_->SetPositionAndRotation(original->transform_->position(),
                                          original->transform_->rotation());
    g->transform_->SetLocalScale(original->transform_->lossyScale());
    return g;
}

GameObject* World::Instantiate(const GameObject* original, Vec3 pos, Quat rot, Transform* parent) {
    GameObject* g = Instantiate(original, parent);
    g->transform_->SetPositionAndRotation(pos, rot);
    return g;
}

// ---------------------------------------------------------------------------
// Lookup

static std::string_view NextSegment(std::string_view& path) {
    size_t p = path.find('/');
    std::string_view seg = path.substr(0, p);
    path = p == std::string_view::npos ? std::string_view{} : path.substr(p + 1);
    return seg;
}

// Looks up a path from the roots, ignoring leading slashes, and finds inactive objects too.
// Several roots may share a name, so when the rest of the path is missing under one, the search
// goes on to the next.
GameObject* World::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    std::string_view first = NextSegment(path);
    for (Transform* r : roots_) {
        if (r->gameObject()->name != first || r->gameObject()->destroying_) continue;
        if (path.empty()) return r->gameObject();
        if (Transform* t = r->Find(path)) return t->gameObject();
    }
    return nullptr;
}

// Finds active objects only. A text with a slash is taken as a path; a plain name matches at any
// depth, and the earliest created object wins.
GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* g = FindPath(nameOrPath);
        return g && g->activeInHierarchy_ ? g : nullptr;
    }
    for (const auto& g : objects_)
        if (g && g->activeInHierarchy_ && g->name == nameOrPath) return g.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& g : objects_)
        if (g && g->activeInHierarchy_ && g->tag == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (g && g->activeInHierarchy_ && g->tag == tag) out.push_back(g.get());
    return out;
}

// ---------------------------------------------------------------------------
// Systems

size_t detail::NextSystemIndex() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

void World::AddSystem(size_t index, std::unique_ptr<System> s) {
    if (systemsByIndex_.size() <= index) systemsByIndex_.resize(index + 1, nullptr);
    // Registered at once, so the system can be looked up by index even while it waits to join the
    // ordered list.
    systemsByIndex_[index] = s.get();
    // A system first asked for inside another system's hook (a button press
    // handled by the interface that saves progress, say) waits until that
    // hook is over: inserting now would break the walk over the list.
    if (walkingSystems_) {
        arrivingSystems_.push_back(std::move(s));
        return;
    }
    // Goes after systems of equal order: a new 20 among 10, 20, 20, 30 lands just before the 30,
    // so ties keep their order of arrival.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), s->Order(),
                                [](int o, const auto& x) { return o < x->Order(); });
    systems_.insert(pos, std::move(s));
}

// Calls one hook on each system in order, then lets in those created meanwhile. A newcomer misses
// the hook it arrived in and takes part from the next one.
void World::RunSystems(void (System::*hook)()) {
    walkingSystems_ = true;
    for (auto& s : systems_) ((*s).*hook)();
    walkingSystems_ = false;
    if (arrivingSystems_.empty()) return;
    std::vector<std::unique_ptr<System>> arriving;
    arriving.swap(arrivingSystems_);
    for (auto& s : arriving) {
        const int order = s->Order();
        auto pos = std::upper_bound(systems_.begin(), systems_.end(), order,
                                    [](int o, const auto& x) { return o < x->Order(); });
        systems_.insert(pos, std::move(s));
    }
}

// ---------------------------------------------------------------------------
// Shorthands

void Destroy(Object* o, float delay) {
    if (World* w = World::Current()) w->Destroy(o, delay);
}
// Unlike Destroy above, the Instantiate shorthands need a current world to exist.
GameObject* Instantiate(const GameObject* original) {
    return World::Current()->Instantiate(original);
}
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return World::Current()->Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject* original, Vec3 pos, Quat rot, Transform* parent) {
    return World::Current()->Instantiate(original, pos, rot, parent);
}
void DontDestroyOnLoad(GameObject* go) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(go);
}

// Gives "Level/Door" for an object and "Level/Door:Hinge" for a component of type Hinge on it.
// Null gives an empty string.
std::string PathOfObject(const Object* o) {
    if (auto* g = dynamic_cast<const GameObject*>(o)) return g->Path();
    if (auto* c = dynamic_cast<const Component*>(o))
        return c->gameObject()->Path() + ":" + c->Type().name;
    return {};
}

}  // namespace eng
