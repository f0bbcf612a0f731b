#pragma once
// The layout of an interface element, beside its object's Transform. Anchors
// are fractions of the parent's rectangle (equal anchors pin a point,
// different ones stretch); the pivot is the point of the element, as a
// fraction of its size, that sits at the anchors plus anchoredPosition; the
// element's size is the anchors' span plus sizeDelta. The Transform's scale
// still applies (about the pivot); its position and rotation do not.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Behaviour {
    ENG_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void Reflect(ComponentBuilder<RectTransform>& b);

    // The top-most canvas above this element, or null.
    [[nodiscard]] Canvas* canvas() const;
    // The rectangle in the parent's layout space, before any scale.
    [[nodiscard]] Rect rect() const;
    // The rectangle in canvas pixels with every scale applied.
    [[nodiscard]] Rect canvasRect() const;
    // The rectangle on the screen: exact for an overlay canvas, the bounds of
    // the projected corners for a world-space one. Empty off any canvas.
    [[nodiscard]] Rect screenRect() const;
    // The four corners in the world (lower-left, upper-left, upper-right,
    // lower-right); for an overlay, screen pixels at z 0.
    [[nodiscard]] std::array<Vec3, 4> worldCorners() const;
    // Where the element's centre shows on the screen; false off any canvas or
    // out of the camera's view.
    [[nodiscard]] bool ScreenCenter(Vec2& out) const;

    // Moves the element so that its pivot shows at `screen` (menus that float
    // over a 3D point). False when the point can't be placed on the canvas.
    bool SetScreenPosition(Vec2 screen);
};

}  // namespace eng
