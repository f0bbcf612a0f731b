#pragma once
// Anything drawn on a canvas, and what taps land on. On its own it is an
// invisible tap area (a touch zone with nothing drawn); Image and Text add
// their looks. A graphic with raycastTarget off is never hit: taps go to
// whatever lies below it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

class Graphic : public Behaviour {
    ENG_COMPONENT(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Reflect(ComponentBuilder<Graphic>& b);

    // The top-most canvas above this graphic, or null.
    [[nodiscard]] Canvas* canvas() const;
    // The graphic's rectangle in canvas pixels.
    [[nodiscard]] Rect canvasRect() const;
    // Whether a tap at `canvasPoint` lands on this graphic, whose rectangle on
    // the canvas is `onCanvas`.
    [[nodiscard]] virtual bool HitTest(Vec2 canvasPoint, const Rect& onCanvas) const;
    // The colour with the opacity of the transparency groups above applied.
    [[nodiscard]] Color visibleColor() const;
};

}  // namespace eng
