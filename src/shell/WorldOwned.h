#pragma once
// One object of the game per world, made on first use and gone with the
// world: the run's managers that aren't components (the panel manager, the
// shell's players, the coin store). A test's fresh world gets fresh ones, and
// nothing of an ended world can be reached from the next.

#include <memory>

#include "engine/core/System.h"
#include "engine/core/World.h"

namespace shell {

template <class T>
class WorldOwned : public eng::System {
public:
    explicit WorldOwned(eng::World&) {}
    T value;
};

// The one T of the current world.
template <class T>
T& PerWorld() {
    eng::World* w = eng::World::Current();
    if (!w) {
        // No world (a tool, a test without one): a lone instance.
        static T lone;
        return lone;
    }
    return w->GetSystem<WorldOwned<T>>().value;
}

}  // namespace shell
