#pragma once
// An answer from an outside service, delivered later. Given an owner (the
// panel that asked), the answer is dropped once the owner is gone or going:
// panels are destroyed when hidden, and a rewarded video can end after the
// panel that asked for it has closed.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

// True when `o` is destroyed or on its way out this frame: marked itself, or
// (for a component) its object or any object above it is.
[[nodiscard]] bool IsGoneOrGoing(const Object* o);

template <class... Args>
class Callback {
public:
    Callback() = default;
    template <class F>
    requires std::is_invocable_v<F&, Args...> Callback(F fn)
        : fn_(std::move(fn)) {}  // NOLINT: any callable converts
    template <class F>
    requires std::is_invocable_v<F&, Args...> Callback(const Object* owner, F fn)
        : fn_(std::move(fn)), owned_(owner != nullptr) {
        owner_.Set(owner);
    }

    // Whether calling it would reach anyone.
    [[nodiscard]] bool alive() const {
        if (!fn_) return false;
        if (!owned_) return true;
        return !IsGoneOrGoing(owner_.Resolve());
    }
    // Delivers the answer; false when nobody was there to take it.
    bool operator()(Args... args) const {
        if (!alive()) return false;
        fn_(std::forward<Args>(args)...);
        return true;
    }

private:
    std::function<void(Args...)> fn_;
    RefBase owner_;
    bool owned_ = false;
};

}  // namespace eng
