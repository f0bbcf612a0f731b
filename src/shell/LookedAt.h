#pragma once
// "What the officer looks at changed": raised by the walking ray and by the
// desk ray once per change (never per frame), with the thing looked at
// before and the one looked at now (empty for nothing, as when a ray is put
// away). Highlights, prompt lines and tips listen to it instead of reading
// the rays, so they need to know neither ray.

#include "engine/core/Ref.h"
#include "shell/Event.h"

namespace shell {

struct LookedAtChanged {
    eng::GameObject* before = nullptr;
    eng::GameObject* now = nullptr;
    // `now` has a use row: the ray offers something for it.
    bool usable = false;
};

class LookedAt {
public:
    using Handler = Event<const LookedAtChanged&>::Handler;

    // The two rays' events of the current world.
    static LookedAt& Walking();
    static LookedAt& Desk();

    // `handler` is called until `owner` is destroyed.
    void Subscribe(eng::Component* owner, Handler handler);
    // Tells the listeners when `now` differs from the last thing raised.
    void Change(eng::GameObject* now, bool usable);
    [[nodiscard]] eng::GameObject* current() const { return current_.get(); }

private:
    Event<const LookedAtChanged&> changed_;
    eng::Ref<eng::GameObject> current_;
    bool usable_ = false;
};

}  // namespace shell
