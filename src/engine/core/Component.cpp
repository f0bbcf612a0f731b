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

static int InvocableIndex(const Component& c, std::string_view method) {
    int idx = c.Type().MethodIndex(method);
    if (idx < 0)
        throw std::invalid_argument(c.Type().name + " has no method \"" + std::string(method) +
                                    "\" that can be invoked by name");
    if (c.Type().methods[static_cast<size_t>(idx)].arg != ArgKind::None)
        throw std::invalid_argument(c.Type().name + "." + std::string(method) +
                                    " takes an argument and can't be invoked on a timer");
    return idx;
}

void Component::Invoke(std::string_view method, float delay) {
    int idx = InvocableIndex(*this, method);
    World& w = *gameObject_->world();
    w.invoker().Schedule(this, idx, w.time().time + std::max(0.0f, delay), -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    int idx = InvocableIndex(*this, method);
    World& w = *gameObject_->world();
    w.invoker().Schedule(this, idx, w.time().time + std::max(0.0f, delay), std::max(rate, 0.0f));
}

void Component::CancelInvoke(std::string_view method) {
    int idx = Type().MethodIndex(method);
    if (idx >= 0) gameObject_->world()->invoker().Cancel(this, idx);
}

void Component::CancelInvoke() {
    gameObject_->world()->invoker().Cancel(this, -1);
}

bool Component::IsInvoking(std::string_view method) const {
    int idx = Type().MethodIndex(method);
    return idx >= 0 && gameObject_->world()->invoker().IsPending(this, idx);
}

bool Component::IsInvoking() const {
    return gameObject_->world()->invoker().IsPending(this, -1);
}

void Component::CallMethod(std::string_view method, const CallArg& arg) {
    const MethodInfo* m = Type().FindMethod(method);
    if (!m)
        throw std::invalid_argument(Type().name + " has no method \"" + std::string(method) +
                                    "\" that can be called by name");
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
