/*
 * Answers where a graphic lies, what hits it and how opaque it is, working each out afresh on
 * every call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"

namespace eng {

ENG_REGISTER(Graphic)

void Graphic::Reflect(ComponentBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const {
    return UILayout::RootCanvas(transform());
}

Rect Graphic::canvasRect() const {
    UILayout::Frame f;
    // Off any canvas the layout fails and the rectangle is empty.
    return UILayout::Compute(transform(), f) ? f.canvasRect() : Rect{};
}

bool Graphic::HitTest(Vec2 p, const Rect& onCanvas) const {
    return onCanvas.Contains(p);
}

Color Graphic::visibleColor() const {
    Color c = color;
    // A colour alpha of 0.8 under an effective group alpha of 0.5 gives 0.4.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

}  // namespace eng
