/*
 * Ticks the live animators by index, over a list that can change during the pass. Removal only
 * empties a slot and sets a flag, and the empty slots are squeezed out when the next pass starts,
 * so a Tick can remove an animator without shifting those still to come.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace eng {

void AnimatorSystem::Add(Animator* a) {
    live_.emplace_back(a);
}

void AnimatorSystem::Remove(const Animator* a) {
    for (auto& r : live_)
        if (r.get() == a) {
            r = nullptr;
            holes_ = true;
            return;
        }
}

size_t AnimatorSystem::liveCount() const {
    return static_cast<size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Ref<Animator>& r) { return r.get(); }));
}

void AnimatorSystem::AfterLateUpdate() {
    if (holes_) {
        live_.erase(std::remove_if(live_.begin(), live_.end(),
                                   [](const Ref<Animator>& r) { return !r.get(); }),
                    live_.end());
        holes_ = false;
    }
    const TimeState& t = world_.time();
    // Animators switched on by an event start next frame: they sit past `n`.
    const size_t n = live_.size();
    // Each step indexes the vector afresh, because an Add during a Tick can reallocate it and
    // would leave iterators dangling.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = live_[i].get();
        if (!a) continue;
        const float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        world_.SafeCall(a, "animator", [a, dt] { a->Tick(dt); });
    }
}

}  // namespace eng
