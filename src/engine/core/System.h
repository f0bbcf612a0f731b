#pragma once
// Engine services that take part in the frame (physics, animation, audio,
// the interface, tweens, input). A world makes each on first use; the hooks
// run in the order of `Order()`, lowest first.

#include <cstddef>

namespace eng {

class System {
public:
    virtual ~System() = default;
    [[nodiscard]] virtual int Order() const { return 0; }
    virtual void FrameBegin() {}       // before fixed steps: input is read here
    virtual void FixedStep() {}        // after the components' FixedUpdate
    virtual void AfterUpdate() {}      // after the components' Update (tweens)
    virtual void AfterLateUpdate() {}  // after LateUpdate (animators, their events)
    virtual void FrameEnd() {}         // after deferred destroys (pending scene loads)
    virtual void Render() {}           // last
};

namespace detail {
size_t NextSystemIndex();
// A small number of its own for each system type, handed out on first use:
// a world finds its systems by it with no hashing (rays and taps ask every time).
template <class S>
size_t SystemIndex() {
    static const size_t index = NextSystemIndex();
    return index;
}
}  // namespace detail

}  // namespace eng
