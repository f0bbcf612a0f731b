/*
 * Keeps timed calls in two queues, a sorted run and a heap, and fires whichever head comes first.
 * Each entry carries its owner's generation and its record's epoch, and fires only if both still
 * match, so cancelling never searches the queues. Records are chained from the owner and go back
 * to a free list through `Forget`. While `RunDue` is firing, new calls gather in `arriving_` and
 * join the queues afterwards.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

// Calls due within this much of the clock run now: the clock adds up frame
// lengths in binary, so 72 frames of 1/60 s may land a hair short of 1.2 s.
static constexpr double kDueSlack = 1e-5;

// Timed calls take no argument.
static const CallArg kNoArgument{};

uint32_t Invoker::FindRecord(const Component* owner, int method) const {
    for (uint32_t r = owner->invokeRecords_; r != 0; r = records_[r - 1].next)
        if (records_[r - 1].method == method) return r;
    return 0;
}

uint32_t Invoker::MakeRecord(Component* owner, int method) {
    uint32_t i;
    if (freeRecords_ != 0) {
        i = freeRecords_ - 1;
        freeRecords_ = records_[i].next;
    } else {
        i = static_cast<uint32_t>(records_.size());
        records_.push_back({0, 0, 0, 0, 0});
    }
    RefBase r;
    r.Set(owner);
    // A reused record keeps its epoch; resetting it could let a stale entry match again.
    Record& rec = records_[i];
    rec.ownerGen = r.gen;
    rec.method = method;
    rec.count = 0;
    rec.next = owner->invokeRecords_;
    owner->invokeRecords_ = i + 1;
    return i;
}

void Invoker::Insert(const Entry& e) {
    // Once every call in the run has fired, its last entry must not decide where the new one goes,
    // so the run starts afresh.
    if (runHead_ == run_.size()) {
        run_.clear();
        runHead_ = 0;
    }
    // With calls due at 5 and 8 in the run, one due at 9 is appended while one due at 6 goes to
    // the heap.
    if (run_.empty() || Before(run_.back(), e)) {
        run_.push_back(e);
        return;
    }
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), After);
}

void Invoker::Schedule(Component* owner, int method, double due, float repeatRate) {
    const uint32_t found = FindRecord(owner, method);
    const uint32_t i = found != 0 ? found - 1 : MakeRecord(owner, method);
    Record& rec = records_[i];
    ++rec.count;
    RefBase r;
    r.Set(owner);
    // The entry points straight into the type's `methods`, so that table must not be reallocated
    // while calls are pending.
    const Entry e{due, seq_++,    r,         &owner->Type().methods[static_cast<size_t>(method)],
                  i,   rec.epoch, repeatRate};
    if (running_)
        arriving_.push_back(e);
    else
        Insert(e);
}

void Invoker::Cancel(const Component* owner, int method) {
    for (uint32_t r = owner->invokeRecords_; r != 0; r = records_[r - 1].next) {
        Record& rec = records_[r - 1];
        if (method < 0 || rec.method == method) {
            // The entries stay queued and `PendingCount` still includes them; `RunDue` drops each
            // one when it falls due.
            ++rec.epoch;
            rec.count = 0;
        }
    }
}

bool Invoker::IsPending(const Component* owner, int method) const {
    for (uint32_t r = owner->invokeRecords_; r != 0; r = records_[r - 1].next) {
        const Record& rec = records_[r - 1];
        if ((method < 0 || rec.method == method) && rec.count > 0) return true;
    }
    return false;
}

void Invoker::Forget(Component* owner) {
    uint32_t r = owner->invokeRecords_;
    owner->invokeRecords_ = 0;
    while (r != 0) {
        Record& rec = records_[r - 1];
        // The next link is saved first because the same field is about to chain the record into
        // the free list.
        const uint32_t next = rec.next;
        rec.ownerGen = 0;
        ++rec.epoch;
        rec.count = 0;
        rec.next = freeRecords_;
        freeRecords_ = r;
        r = next;
    }
}

void Invoker::RunDue(World& world, double now) {
    if (running_) return;  // a frame stepped from inside a timed call
    running_ = true;
    const double until = now + kDueSlack;
    for (;;) {
        const bool inRun = runHead_ < run_.size();
        const bool inHeap = !heap_.empty();
        if (!inRun && !inHeap) break;
        const bool fromRun = inRun && (!inHeap || Before(run_[runHead_], heap_.front()));
        // Copied, since the entry is needed after it has been popped from its queue.
        const Entry e = fromRun ? run_[runHead_] : heap_.front();
        if (e.due > until) break;
        if (fromRun) {
            ++runHead_;
        } else {
            std::pop_heap(heap_.begin(), heap_.end(), After);
            heap_.pop_back();
        }
        auto* c = static_cast<Component*>(world.Resolve(e.owner.slot, e.owner.gen));
        // The owner is gone, and its record may already serve another owner, so the count is left
        // alone.
        if (!c) continue;
        Record& rec = records_[e.record];
        if (rec.ownerGen != e.owner.gen || rec.epoch != e.epoch) continue;  // cancelled since
        --rec.count;
        // The repeat is queued before the call runs, so a method that cancels itself strands it
        // too. Its due time builds on the old one, not on the clock: due at 2.0 with a rate of
        // 0.5, it is next due at 2.5 even if fired at 2.01.
        if (e.repeat >= 0) {
            ++rec.count;
            Entry next = e;
            next.due = e.due + std::max(e.repeat, 1e-4f);
            next.seq = seq_++;
            arriving_.push_back(next);
        }
        const MethodInfo& m = *e.call;
        world.SafeCall(c, m.name.c_str(), [&] { m.call(*c, kNoArgument); });
    }
    running_ = false;
    if (runHead_ == run_.size()) {
        run_.clear();
        // Fired entries are erased only when they number at least 256 and make up half the run:
        // with 300 of 500 fired, 200 are moved down.
        runHead_ = 0;
    } else if (runHead_ >= 256 && runHead_ * 2 >= run_.size()) {
        run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(runHead_));
        runHead_ = 0;
    }
    for (const Entry& e : arriving_) Insert(e);
    arriving_.clear();
}

}  // namespace eng
