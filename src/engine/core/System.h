#pragma once
// Engine services that take part in the frame (physics, animation, audio,
// the interface, tweens, input). A world makes each on first use; the hooks
// run in the order of `Order()`, lowest first.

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

}  // namespace eng
