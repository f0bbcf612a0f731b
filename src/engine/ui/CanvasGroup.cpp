/*
 * Works out what an object gets from its groups by walking from it up through its parents. The
 * three static queries share that walk and differ only in how they combine the groups: alpha 0.5
 * inside alpha 0.5 gives 0.25, while a flag is settled by the first group that has it off. With no
 * enabled group the answers are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

ENG_REGISTER(CanvasGroup)

void CanvasGroup::Reflect(ComponentBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Calls f on each group that counts for `go`, nearest first; f returns false
// to stop early.
template <class F>
void ForGroups(const GameObject* go, F f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            // Noted rather than acted on, so other groups on this same object still count before
            // the walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    ForGroups(go, [&a](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool on = true;
    ForGroups(go, [&on](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool on = true;
    ForGroups(go, [&on](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace eng
