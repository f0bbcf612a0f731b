#pragma once
// Timed invocations of components' named methods on scaled time. Pending
// calls are kept per owner and method; cancelling by name drops them all,
// and a destroyed owner's calls never run.
//
// A call is resolved when it is scheduled: it holds the method it will run
// and its owner's record, so firing it looks nothing up by name or by owner.
// In steady play nothing here allocates: the queues keep their room.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class World;
struct MethodInfo;

class Invoker {
public:
    // `method`: the index of a method of the owner's type that takes no
    // argument (the component checks it before asking).
    void Schedule(Component* owner, int method, double due, float repeatRate);
    void Cancel(const Component* owner, int method);  // method < 0: all of the owner's
    [[nodiscard]] bool IsPending(const Component* owner, int method) const;  // method < 0: any
    void Forget(Component* owner);
    // Runs every call due by `now`, in order of due time then of scheduling.
    // Calls scheduled while this runs wait for the next frame.
    void RunDue(World& world, double now);
    [[nodiscard]] size_t PendingCount() const {
        return run_.size() - runHead_ + heap_.size() + arriving_.size();
    }

private:
    struct Entry {
        double due;
        uint64_t seq;
        RefBase owner;
        const MethodInfo* call;
        uint32_t record;  // index into records_
        uint32_t epoch;   // the record's epoch when scheduled
        float repeat;     // < 0: once
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    }
    // The heap's order: the earliest call on top.
    static bool After(const Entry& a, const Entry& b) { return Before(b, a); }
    // One per owner and method that was ever scheduled, chained from the
    // owner. Cancelling moves the epoch on, which strands the calls made
    // before; a record freed with its owner is handed to the next owner
    // with its epoch moved on too.
    struct Record {
        uint32_t ownerGen;  // 0: free
        int method;
        uint32_t epoch;
        int count;      // calls pending
        uint32_t next;  // 1 + the index of the owner's next record (or the next free one); 0: none
    };
    uint32_t FindRecord(const Component* owner, int method) const;  // 1 + index; 0: none
    uint32_t MakeRecord(Component* owner, int method);              // index
    void Insert(const Entry& e);

    // Pending calls: `run_` from `runHead_` on is already in firing order
    // and takes every call due no earlier than its last one (the usual case:
    // one delay, or calls made in the order they fall due); the others wait
    // in `heap_`, earliest on top. Calls made while calls run wait in
    // `arriving_` until the run is over.
    std::vector<Entry> run_;
    size_t runHead_ = 0;
    std::vector<Entry> heap_;
    std::vector<Entry> arriving_;
    bool running_ = false;

    std::vector<Record> records_;
    uint32_t freeRecords_ = 0;  // 1 + index of the first free record; 0: none
    uint64_t seq_ = 0;
};

}  // namespace eng
