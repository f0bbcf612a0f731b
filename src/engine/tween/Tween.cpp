/*
 * Passes the calls on a handle to the TweenSystem entry with its id. The entry is looked up afresh
 * in every call and its pointer is never kept, because the system frees entries once they are
 * over.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenSystem.h"

namespace eng {

Tween& Tween::SetEase(Ease e) {
    if (auto* t = system_ ? system_->Find(id_) : nullptr) t->ease = e;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as 0.
    if (auto* t = system_ ? system_->Find(id_) : nullptr) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* t = system_ ? system_->Find(id_) : nullptr) {
        // Zero becomes one run, and a negative count such as -5 becomes -1, which AfterUpdate
        // treats as endless.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* t = system_ ? system_->Find(id_) : nullptr) t->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> f) {
    if (auto* t = system_ ? system_->Find(id_) : nullptr) t->onComplete = std::move(f);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto* t = system_ ? system_->Find(id_) : nullptr) system_->Retarget(*t, target);
    return *this;
}

void Tween::Kill(bool complete) {
    // End may free the entry, so `t` must not be used after it.
    if (auto* t = system_ ? system_->Find(id_) : nullptr) system_->End(*t, complete);
}

bool Tween::IsActive() const {
    return system_ && system_->Find(id_);
}

int Tween::completedLoops() const {
    auto* t = system_ ? system_->Find(id_) : nullptr;
    return t ? t->completedLoops : 0;
}

}  // namespace eng
