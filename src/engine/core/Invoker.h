#pragma once
// Timed invocations of components' named methods on scaled time. Pending
// calls are kept per owner and method; cancelling by name drops them all,
// and a destroyed owner's calls never run.

#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class World;

class Invoker {
public:
    void Schedule(Component* owner, int method, double due, float repeatRate);
    void Cancel(const Component* owner, int method);  // method < 0: all of the owner's
    [[nodiscard]] bool IsPending(const Component* owner, int method) const;  // method < 0: any
    void Forget(const Component* owner);
    // Runs every call due by `now`, in order of due time then of scheduling.
    // Calls scheduled while this runs wait for the next frame.
    void RunDue(World& world, double now);
    [[nodiscard]] size_t PendingCount() const { return heap_.size(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        RefBase owner;
        int method;
        float repeat;  // < 0: once
        uint32_t epoch;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct MethodState {
        int method;
        uint32_t epoch;
        int count;
    };
    MethodState& State(uint32_t ownerGen, int method);
    const MethodState* FindState(uint32_t ownerGen, int method) const;

    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap_;
    std::unordered_map<uint32_t, std::vector<MethodState>> states_;
    uint64_t seq_ = 0;
};

}  // namespace eng
