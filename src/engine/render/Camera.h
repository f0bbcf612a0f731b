#pragma once
// The camera lives in the core now, beside the screen it looks onto: the
// interface turns taps into rays with it and physics casts them, neither of
// which stands on the renderer. Code that still names it from here gets it.

#include "engine/core/Camera.h"
