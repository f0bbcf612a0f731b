#pragma once
// A typed event of the game: listeners are components, and a destroyed
// component's handler is dropped, so nothing is called on an object that is
// gone. A handler may subscribe another listener while it runs.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace shell {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `handler` is called until `owner` is destroyed.
    void Subscribe(eng::Component* owner, Handler handler) {
        listeners_.push_back({owner, std::move(handler)});
    }
    void Raise(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (l.owner) l.handler(args...);
    }

private:
    struct Listener {
        eng::Ref<eng::Component> owner;
        Handler handler;
    };
    std::vector<Listener> listeners_;
};

}  // namespace shell
