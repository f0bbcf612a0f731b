#pragma once
// The things the desk hands put down (the gun key on the desk), told to
// whoever keeps track of where they lie, so the hands need not know them.

#include "shell/Event.h"

namespace shell {

// The desk hands' of the current world.
Event<eng::GameObject&>& PutDownAtTheDesk();

}  // namespace shell
