#include "app/PointerPlace.h"

#include "engine/core/World.h"
#include "engine/input/PointerWish.h"

namespace app {

eng::PointerState PointerPlace(const eng::World& world, bool consoleOpen) {
    if (consoleOpen) return eng::PointerState::Console;
    if (world.time().timeScale == 0) return eng::PointerState::Panel;
    // A world where nobody stated a wish has none to read: none is made here.
    const auto* wishes = world.FindSystem<eng::PointerWishes>();
    return wishes ? wishes->Current() : eng::PointerState::Desk;
}

}  // namespace app
