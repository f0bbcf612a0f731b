#pragma once
// A handle to a running tween, returned by the TweenSystem's factories and
// set up by chaining:
//
//   TweenSystem::Get().Scale(icon, {1.5f, 1.5f, 1}, 2).SetEase(Ease::Linear)
//       .SetLoops(-1, LoopType::Yoyo);
//
// A handle stays safe to use after its tween is over: it then does nothing
// and reads inactive.

#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

namespace eng {

class Object;
class TweenSystem;

// Restart: each loop runs from the start value to the end value again.
// Yoyo: every second loop runs back, from the end to the start.
enum class LoopType { Restart, Yoyo };

template <>
struct EnumNames<LoopType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"restart", "yoyo"};
};

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease e);
    // Seconds before the first loop begins; the start value is taken then.
    Tween& SetDelay(float seconds);
    // How many times it runs; -1 runs until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time, through pauses (time scale 0).
    Tween& SetUnscaledTime(bool unscaled = true);
    // Called once, when the last loop ends (or on Kill(true)); never for a
    // tween that is killed or loses its target.
    Tween& OnComplete(std::function<void()> f);
    // Ties the tween to an object or component: it stops when that goes, and
    // TweenSystem::Kill(target) reaches it. The factories that tween a
    // component set it themselves.
    Tween& SetTarget(const Object* target);

    // Stops the tween where it is, or, with `complete`, jumps to its end
    // value and calls OnComplete.
    void Kill(bool complete = false);

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] int completedLoops() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem* s, uint64_t id) : system_(s), id_(id) {}

    TweenSystem* system_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace eng
