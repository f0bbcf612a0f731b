/*
 * Turns each co_await in a routine into a wait record on its promise: a kind plus a deadline, a
 * starting frame or step, a condition or a child's flag. The routine then suspends, and
 * RoutineRunner::Ready reads the record to decide when it resumes. Awaiting a child also starts
 * that child on the spot.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace eng {

using P = Routine::promise_type;

static const TimeState& Clock() {
    static const TimeState none;
    World* w = World::Current();
    return w ? w->time() : none;
}

P::Suspend P::await_transform(WaitForSeconds w) {
    wait = WaitKind::Scaled;
    since = Clock().time;
    until = since + static_cast<double>(w.seconds);
    fromFrame = Clock().frameCount;
    return {};
}

P::Suspend P::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Real;
    until = Clock().unscaledTime + static_cast<double>(w.seconds);
    fromFrame = Clock().frameCount;
    return {};
}

P::Suspend P::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    fromFrame = Clock().frameCount;
    return {};
}

P::Suspend P::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::Fixed;
    fromFixed = Clock().fixedStepCount;
    return {};
}

P::Suspend P::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}

P::Suspend P::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    return {};
}

P::Suspend P::await_transform(Routine child) {
    World* w = World::Current();
    if (!w) return {true};
    RefBase owner;
    // Unpacks what RoutineRunner::Start stored: slot in the high 32 bits, generation in the low
    // 32.
    owner.slot = static_cast<uint32_t>(ownerSlot >> 32);
    owner.gen = static_cast<uint32_t>(ownerSlot);
    auto done = std::make_shared<bool>(false);
    w->routines().Start(*w, static_cast<Component*>(owner.Resolve()), std::move(child), done);
    // A child that finished without waiting, or was refused for an inactive owner, has already set
    // the flag, so the parent continues without suspending.
    if (*done) return {true};
    wait = WaitKind::Child;
    childDone = std::move(done);
    return {};
}

}  // namespace eng
