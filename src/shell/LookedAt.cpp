/*
 * Keeps two look events per world, one for each ray, and raises one only when the object or its
 * usability differs from what was last stored.
 */
#include "shell/LookedAt.h"

#include "shell/WorldOwned.h"

namespace shell {

namespace {
struct Rays {
    LookedAt walking, desk;
};
}  // namespace

LookedAt& LookedAt::Walking() {
    return PerWorld<Rays>().walking;
}

LookedAt& LookedAt::Desk() {
    return PerWorld<Rays>().desk;
}

void LookedAt::Subscribe(eng::Component* owner, Handler handler) {
    changed_.Subscribe(owner, std::move(handler));
}

void LookedAt::Change(eng::GameObject* now, bool usable) {
    eng::GameObject* before = current_.get();
    if (before == now && usable_ == usable) return;
    // Stored before raising, so a listener that asks current() already gets the new object.
    current_ = now;
    usable_ = usable;
    changed_.Raise(LookedAtChanged{before, now, usable});
}

}  // namespace shell
