/*
 * Looks up the current store at each check and calls Save only when it is dirty.
 */
#include "engine/store/StoreFlusher.h"

#include "engine/core/World.h"
#include "engine/store/Prefs.h"

namespace eng {

StoreFlusher::StoreFlusher(World& world) : world_(world), last_(world.time().unscaledTime) {}

StoreFlusher::~StoreFlusher() {
    if (Store* s = Prefs::Current(); s && s->dirty()) s->Save();
}

void StoreFlusher::FrameEnd() {
    const double now = world_.time().unscaledTime;
    if (now - last_ < kInterval) return;
    // Moves on even when Save fails, so a retry waits another full interval.
    last_ = now;
    if (Store* s = Prefs::Current(); s && s->dirty()) s->Save();
}

}  // namespace eng
