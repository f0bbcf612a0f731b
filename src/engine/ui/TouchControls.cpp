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

void TouchControls::Follow(GameObject& control, int& applied) {
    const int want = g_shown ? 1 : 0;
    if (applied == want) return;
    applied = want;
    for (Graphic* g : control.GetComponentsInChildren<Graphic>(true)) g->SetEnabled(g_shown);
}

}  // namespace eng
