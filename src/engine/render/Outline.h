#pragma once
// The highlight drawn around an object's silhouette (desk items looked at,
// the citizen a document is held over). Game code switches it with the
// component's enabled flag; the renderer draws every outline that is on.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Outline : public Behaviour {
    ENG_COMPONENT(Outline)
public:
    Color color{1, 0.85f, 0.2f, 1};
    float width = 2;  // screen pixels

    static void Reflect(ComponentBuilder<Outline>& b);

    // On and on an active object: what the renderer draws.
    [[nodiscard]] bool visible() const { return isActiveAndEnabled() && width > 0 && color.a > 0; }
};

}  // namespace eng
