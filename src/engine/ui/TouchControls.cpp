/*
 * Holds one global switch that each Follower compares with its last seen state, acting only when
 * they differ.
 */
#include "engine/ui/TouchControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {
bool g_shown = true;
}

bool TouchControls::Shown() {
    return g_shown;
}

void TouchControls::SetShown(bool on) {
    g_shown = on;
}

void TouchControls::Follower::Follow(GameObject& control) {
    if (shown_ == g_shown) return;
    shown_ = g_shown;
    if (!shown_) {
        hidden_.clear();
        for (Graphic* g : control.GetComponentsInChildren<Graphic>(true)) {
            // Graphics already off are not remembered, so showing the controls again won't turn
            // them on.
            if (!g->enabled()) continue;
            g->SetEnabled(false);
            hidden_.emplace_back(g);
        }
        return;
    }
    for (const Ref<Graphic>& r : hidden_)
        if (Graphic* g = r.get()) g->SetEnabled(true);
    hidden_.clear();
}

}  // namespace eng
