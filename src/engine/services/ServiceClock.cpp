/*
 * Hands the world's unscaled time to Services::Tick as each frame begins.
 */
#include "engine/services/ServiceClock.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace eng {

void ServiceClock::FrameBegin() {
    Services::Tick(world_.time().unscaledTime);
}

}  // namespace eng
