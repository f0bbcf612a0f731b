#include "shell/LookedAt.h"

#include <algorithm>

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
    listeners_.push_back({owner, std::move(handler)});
}

void LookedAt::Change(eng::GameObject* now, bool usable) {
    eng::GameObject* before = current_.get();
    if (before == now && usable_ == usable) return;
    current_ = now;
    usable_ = usable;
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    const LookedAtChanged e{before, now, usable};
    // A handler may subscribe another listener: walk a copy.
    const std::vector<Listener> now_listening = listeners_;
    for (const Listener& l : now_listening)
        if (l.owner) l.handler(e);
}

}  // namespace shell
