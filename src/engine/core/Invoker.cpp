/*
 * Schedule puts a timed call on a heap and counts it in states_ under the owner's gen; RunDue pops
 * the calls that are due, checks them against those states and calls the method. Cancelling
 * doesn't search the heap: it raises an epoch, and an entry that carries an older one is dropped
 * when its time comes.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

// Calls due within this much of the clock run now: the clock adds up frame
// lengths in binary, so 72 frames of 1/60 s may land a hair short of 1.2 s.
static constexpr double kDueSlack = 1e-5;

Invoker::MethodState& Invoker::State(uint32_t ownerGen, int method) {
    auto& v = states_[ownerGen];
    for (auto& s : v)
        if (s.method == method) return s;
    v.push_back({method, 0, 0});
    return v.back();
}

const Invoker::MethodState* Invoker::FindState(uint32_t ownerGen, int method) const {
    auto it = states_.find(ownerGen);
    if (it == states_.end()) return nullptr;
    for (const auto& s : it->second)
        if (s.method == method) return &s;
    return nullptr;
}

void Invoker::Schedule(Component* owner, int method, double due, float repeatRate) {
    RefBase r;
    r.Set(owner);
    MethodState& st = State(r.gen, method);
    ++st.count;
    heap_.push({due, seq_++, r, method, repeatRate, st.epoch});
}

void Invoker::Cancel(const Component* owner, int method) {
    RefBase r;
    r.Set(owner);
    auto it = states_.find(r.gen);
    if (it == states_.end()) return;
    for (auto& s : it->second)
        if (method < 0 || s.method == method) {
            // The entries stay in the heap, so the count is zeroed here for IsPending to turn
            // false at once.
            ++s.epoch;
            s.count = 0;
        }
}

bool Invoker::IsPending(const Component* owner, int method) const {
    RefBase r;
    r.Set(owner);
    auto it = states_.find(r.gen);
    if (it == states_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [method](const MethodState& s) {
        return (method < 0 || s.method == method) && s.count > 0;
    });
}

// Entries still in the heap then find no state in RunDue and are dropped there.
void Invoker::Forget(const Component* owner) {
    RefBase r;
    r.Set(owner);
    states_.erase(r.gen);
}

void Invoker::RunDue(World& world, double now) {
    // Entries numbered from here on were scheduled during this run. They are held in `later` until
    // the loop ends, or a method that reschedules itself with no delay would keep the loop going
    // for ever.
    const uint64_t limit = seq_;
    std::vector<Entry> later;
    while (!heap_.empty() && heap_.top().due <= now + kDueSlack) {
        Entry e = heap_.top();
        heap_.pop();
        if (e.seq >= limit) {
            later.push_back(e);
            continue;
        }
        auto* c = static_cast<Component*>(e.owner.Resolve());
        auto sit = states_.find(e.owner.gen);
        if (!c || sit == states_.end()) continue;
        MethodState* st = nullptr;
        for (auto& s : sit->second)
            if (s.method == e.method) st = &s;
        if (!st || st->epoch != e.epoch) continue;  // cancelled since
        --st->count;
        if (e.repeat >= 0) {
            // Queued before the call, so a Cancel inside the method stops the repeat too. Counting
            // from e.due avoids drift: due 1.0 at rate 0.5 gives 1.5 even when the frame ran at
            // 1.02.
            double next = e.due + std::max(e.repeat, 1e-4f);
            ++st->count;
            heap_.push({next, seq_++, e.owner, e.method, e.repeat, e.epoch});
        }
        const MethodInfo& m = c->Type().methods[static_cast<size_t>(e.method)];
        world.SafeCall(c, m.name.c_str(), [&] { m.call(*c, CallArg{}); });
    }
    for (auto& e : later) heap_.push(e);
}

}  // namespace eng
