#pragma once
// Where the player is this frame, for what the pointer does (captured and
// turning the view while the officer walks, free everywhere else). Read once
// a frame from the game itself, most covering first: the console over
// everything, then a panel over the game or a game standing paused, then the
// booth computer's view, then the walking officer; else the desk or a menu.

#include "engine/platform/DesktopInput.h"

namespace eng {
class World;
}

namespace app {

[[nodiscard]] eng::PointerState PointerPlace(const eng::World& world, bool consoleOpen);

}  // namespace app
