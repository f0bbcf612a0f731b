#pragma once
// Where the pointer is wanted this frame, stated by whoever owns the view:
// the walking look wants it captured, the computer's screen, a panel over
// the game and the console want it free. The desktop reads one value, the
// most covering wish that holds now, and needs to know none of them.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace eng {

class Component;
class World;

// From least to most covering: walking is the only place that captures it.
enum class PointerState { Walking, Desk, Computer, Panel, Console };

class PointerWishes : public System {
public:
    explicit PointerWishes(World&) {}

    // `owner` wants the pointer as `place` while `holds()` says so; the wish
    // goes with its owner. A null owner's wish lasts as long as the world.
    void Add(Component* owner, PointerState place, std::function<bool()> holds);
    // The most covering wish that holds; the desk (free) when none does.
    [[nodiscard]] PointerState Current() const;

private:
    struct Wish {
        Ref<Component> owner;
        bool owned;
        PointerState place;
        std::function<bool()> holds;
    };
    std::vector<Wish> wishes_;
};

}  // namespace eng
