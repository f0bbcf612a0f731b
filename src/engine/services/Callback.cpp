/*
 * Decides whether an object can still be reached, from its own mark first and then the marks up
 * its hierarchy.
 */
#include "engine/services/Callback.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

bool IsGoneOrGoing(const Object* o) {
    if (!o) return true;
    if (o->IsDestroying()) return true;
    const GameObject* go = nullptr;
    if (const auto* c = dynamic_cast<const Component*>(o))
        go = c->gameObject();
    else
        go = dynamic_cast<const GameObject*>(o);
    // An object that is neither a component nor a GameObject skips this walk, so its own mark
    // decides.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->IsDestroying()) return true;
    return false;
}

}  // namespace eng
