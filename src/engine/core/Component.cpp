/*
 * Carries out the component calls that need the owning object or its world, above all timed
 * invocations, calls by name and coroutines. A timed call turns a member or a name into an index
 * in the type's method table, has it checked, and hands the world's invoker a due time and a
 * repeat rate. The forwarding calls follow `gameObject_` without a null check, so the component
 * must already be placed on an object.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace eng {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}

void Component::SetEnabled(bool on) {
    gameObject_->world()->SetEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for
// "literal" + std::string when it is inlined here.
static std::string ByName(std::string_view method) {
    std::string s = "\"";
    s.append(method);
    s.append("\" that can be invoked by name");
    return s;
}

// `what` names the method asked for; it is only spelt out for the error, so
// a good call makes no text.
template <class What>
static int CheckedInvocable(const Component& c, int idx, What what) {
    // A negative index means the lookup found nothing, and it has to be caught before the casts
    // below use it as a position in `methods`.
    if (idx < 0) throw std::invalid_argument(c.Type().name + " has no method " + what());
    if (c.Type().methods[static_cast<size_t>(idx)].arg != ArgKind::None)
        throw std::invalid_argument(c.Type().name + "." +
                                    c.Type().methods[static_cast<size_t>(idx)].name +
                                    " takes an argument and can't be invoked on a timer");
    return idx;
}

int Component::BoundInvocable(const std::type_info& memberType, const void* member) const {
    int idx = -1;
    // Stops at the first method whose `binds` accepts the member; without a match `idx` stays -1
    // and the check below throws.
    for (size_t i = 0; i < Type().methods.size() && idx < 0; ++i)
        if (const auto& b = Type().methods[i].binds; b && b(memberType, member))
            idx = static_cast<int>(i);
    return CheckedInvocable(*this, idx,
                            [] { return std::string("bound to that member that can be invoked"); });
}

void Component::ScheduleInvoke(int method, float delay, float rate) {
    World& w = *gameObject_->world();
    // A negative delay counts as zero: at time 10 a delay of 2 falls due at 12, and one of -3 at
    // 10.
    w.invoker().Schedule(this, method, w.time().time + std::max(0.0f, delay), rate);
}

void Component::CancelInvokeAt(int method) {
    // The invoker takes a negative index to mean all methods, so without this test a failed lookup
    // would cancel every timed call of the component.
    if (method >= 0) gameObject_->world()->invoker().Cancel(this, method);
}

bool Component::IsInvokingAt(int method) const {
    return method >= 0 && gameObject_->world()->invoker().IsPending(this, method);
}

void Component::Invoke(std::string_view method, float delay) {
    ScheduleInvoke(
        CheckedInvocable(*this, Type().MethodIndex(method), [method] { return ByName(method); }),
        delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    // The rate is raised to at least 0 because a negative one marks a call that runs once.
    ScheduleInvoke(
        CheckedInvocable(*this, Type().MethodIndex(method), [method] { return ByName(method); }),
        delay, std::max(rate, 0.0f));
}

void Component::CancelInvoke(std::string_view method) {
    CancelInvokeAt(Type().MethodIndex(method));
}

void Component::CancelInvoke() {
    gameObject_->world()->invoker().Cancel(this, -1);
}

bool Component::IsInvoking(std::string_view method) const {
    return IsInvokingAt(Type().MethodIndex(method));
}

bool Component::IsInvoking() const {
    return gameObject_->world()->invoker().IsPending(this, -1);
}

void Component::CallMethod(std::string_view method, const CallArg& arg) {
    const MethodInfo* m = Type().FindMethod(method);
    if (!m)
        throw std::invalid_argument(Type().name + " has no method \"" + std::string(method) +
                                    "\" that can be called by name");
    // Runs at once and not through the invoker, so methods that take an argument are allowed and
    // an exception from the method reaches the caller.
    m->call(*this, arg);
}

RoutineId Component::StartCoroutine(Routine r) {
    World& w = *gameObject_->world();
    return w.routines().Start(w, this, std::move(r));
}

void Component::StopCoroutine(RoutineId id) {
    gameObject_->world()->routines().Stop(id);
}
void Component::StopAllCoroutines() {
    gameObject_->world()->routines().StopOwner(this);
}

}  // namespace eng
