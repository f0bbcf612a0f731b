#pragma once
// Where the player is this frame, for what the pointer does (captured and
// turning the view while the officer walks, free everywhere else). Read once
// a frame, most covering first: the console over everything, then a game
// standing paused, then the wishes the game's own views state (a panel over
// the game, the booth computer's view, the walking officer); else the desk
// or a menu.

#include "engine/platform/DesktopInput.h"

namespace eng {
class World;
}

namespace app {

[[nodiscard]] eng::PointerState PointerPlace(const eng::World& world, bool consoleOpen);

}  // namespace app
