/*
 * Runs coroutines on behalf of components, from their first resume to the freeing of their frames.
 * Start adds an entry and runs it to its first wait; RunDue then goes through the entries, ending
 * those whose owner is gone or inactive and resuming those whose wait is over. Ending a routine
 * only marks it stopped and raises its done flag, which a waiting parent reads; its frame stays
 * until Compact or Clear destroys it.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

// Tolerance in seconds for timed waits: one due at 1.0 is already over at 0.999995, so a small
// rounding error doesn't cost it an extra frame.
static constexpr double kDueSlack = 1e-5;

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineId RoutineRunner::Start(World& world, Component* owner, Routine r,
                               std::shared_ptr<bool> doneFlag) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
        h.destroy();
        // The flag is raised on refusal too, since a parent waiting on this child would otherwise
        // never go on.
        if (doneFlag) *doneFlag = true;
        Debug::LogWarning("a routine can't start on an inactive object" +
                          (owner ? std::string(" (") + owner->gameObject()->Path() + ")" : ""));
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->h = h;
    e->owner.Set(owner);
    e->id = nextId_++;
    e->done = std::move(doneFlag);
    // Slot 3 with generation 7 packs to 0x0000000300000007.
    h.promise().ownerSlot = (static_cast<uint64_t>(e->owner.slot) << 32) | e->owner.gen;
    // The entry itself is on the heap, so this reference holds even when the routine starts others
    // and entries_ reallocates.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    Resume(world, ref);
    return ref.id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            if (e->done) *e->done = true;
        }
}

void RoutineRunner::StopOwner(const Component* owner) {
    RefBase r;
    r.Set(owner);
    for (auto& e : entries_)
        if (e->owner == r && !e->stopped) {
            e->stopped = true;
            if (e->done) *e->done = true;
        }
}

bool RoutineRunner::Ready(World& world, Entry& e) {
    auto& p = e.h.promise();
    const TimeState& t = world.time();
    switch (p.wait) {
        case Routine::WaitKind::Start:
            return true;
        case Routine::WaitKind::Frame:
            return t.frameCount > p.fromFrame;
        case Routine::WaitKind::Scaled:
            // Some scaled time must pass, so even a wait of 0 holds while
            // the game is paused.
            return t.frameCount > p.fromFrame && t.time > p.since && t.time + kDueSlack >= p.until;
        case Routine::WaitKind::Real:
            return t.frameCount > p.fromFrame && t.unscaledTime + kDueSlack >= p.until;
        case Routine::WaitKind::Until:
            // An empty condition never ends this wait, while in the While case below an empty one
            // ends it at once.
            return p.condition && p.condition();
        case Routine::WaitKind::While:
            return !p.condition || !p.condition();
        case Routine::WaitKind::Child:
            return !p.childDone || *p.childDone;
        case Routine::WaitKind::Fixed:
            return t.fixedStepCount > p.fromFixed;
    }
    return true;
}

void RoutineRunner::Resume(World& world, Entry& e) {
    e.running = true;
    ++depth_;
    e.h.resume();
    --depth_;
    e.running = false;
    auto& p = e.h.promise();
    if (p.error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        p.error = nullptr;
        world.ReportCallbackError(static_cast<Component*>(e.owner.Resolve()), "routine",
                                  what.c_str());
        e.stopped = true;
    }
    if (e.h.done()) e.stopped = true;
    if (e.stopped && e.done) *e.done = true;
}

void RoutineRunner::RunDue(World& world) {
    // Routines started during the loop have already run to their first wait in Start, so the fixed
    // count leaves them for the next call.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        auto* c = static_cast<Component*>(e.owner.Resolve());
        if (!c || !c->gameObject()->activeInHierarchy()) {
            e.stopped = true;
            if (e.done) *e.done = true;
            continue;
        }
        bool ready = false;
        world.SafeCall(c, "routine wait condition", [&] { ready = Ready(world, e); });
        if (ready) Resume(world, e);
    }
    Compact();
}

void RoutineRunner::Compact() {
    // A coroutine may be destroyed only while it is suspended, and during a nested Start the
    // caller's frame is still running.
    if (depth_ > 0) return;
    auto over = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; };
    // Called every frame: with nothing over, it touches nothing and makes
    // nothing.
    auto first = std::find_if(entries_.begin(), entries_.end(), over);
    if (first == entries_.end()) return;
    // The finished frames are destroyed once the list is whole again: a
    // routine's locals may stop other routines as they go.
    std::vector<std::unique_ptr<Entry>> dead;
    // From A, B, C, D with A and C over, B and D move to the front, the erase drops the last two
    // places, and dead holds A and C.
    auto keep = first;
    for (auto it = first; it != entries_.end(); ++it) {
        if (over(*it))
            dead.push_back(std::move(*it));
        else
            *keep++ = std::move(*it);
    }
    entries_.erase(keep, entries_.end());
    for (auto& d : dead) d->h.destroy();
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) e->stopped = true;
    // The list is emptied first, so a local's destructor that calls Stop or StopOwner finds
    // nothing to walk.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all) e->h.destroy();
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace eng
