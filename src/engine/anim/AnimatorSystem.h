#pragma once
// Keeps the animators that are switched on and steps each once a frame, after
// the late updates, so what Update and LateUpdate set (triggers, bools, plays)
// shows in the same frame's pose and fires the same frame's events.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace eng {

class Animator;
class World;

class AnimatorSystem : public System {
public:
    explicit AnimatorSystem(World& w) : world_(w) {}
    [[nodiscard]] int Order() const override { return 100; }
    void AfterLateUpdate() override;

    void Add(Animator* a);
    void Remove(const Animator* a);
    [[nodiscard]] size_t liveCount() const;

private:
    World& world_;
    std::vector<Ref<Animator>> live_;
    bool holes_ = false;
};

}  // namespace eng
