#pragma once
// Step-wise routines on C++20 coroutines. A routine belongs to the component
// that started it: it runs at once up to its first wait, then the world
// resumes it in the routine phase of each frame whose wait is over. It stops
// for good when its component's object is switched off or destroyed.
//
// Routines take their parameters by value and are member functions (or free
// functions), never capturing lambdas: the coroutine frame outlives the call
// that started it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

struct WaitForSeconds {
    float seconds;
};  // scaled time: frozen while the time scale is 0
struct WaitForSecondsRealtime {
    float seconds;
};                             // unscaled time
struct NextFrame {};           // resume in the next frame's routine phase
struct WaitForFixedUpdate {};  // resume after the next fixed step
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

using RoutineId = uint64_t;

class Routine {
public:
    enum class WaitKind { Start, Frame, Scaled, Real, Until, While, Child, Fixed };

    struct promise_type {
        WaitKind wait = WaitKind::Start;
        double until = 0;
        double since = 0;  // the clock the wait began on
        int64_t fromFrame = 0;
        int64_t fromFixed = 0;
        std::function<bool()> condition;
        std::shared_ptr<bool> childDone;
        std::exception_ptr error;
        uint64_t ownerSlot = 0;  // component slot and generation, packed

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForFixedUpdate);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        // Awaiting another routine starts it under the same owner and waits
        // until it has finished.
        Suspend await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] Handle Release() { return std::exchange(h_, {}); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(h_); }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

}  // namespace eng
