/*
 * Exposes an outline's color and width to reflection by name.
 */
#include "engine/render/Outline.h"

namespace eng {

ENG_REGISTER(Outline)

void Outline::Reflect(ComponentBuilder<Outline>& b) {
    b.Field("color", &Outline::color).Field("width", &Outline::width);
}

}  // namespace eng
