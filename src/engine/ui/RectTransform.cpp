/*
 * Answers where an element lies and places it from a screen position. The rectangle and corner
 * queries compute a fresh layout frame through UILayout, and the world and screen ones then
 * convert it through the canvas found on the way; a failed layout gives an empty or false result.
 * SetScreenPosition runs the other way, from the screen through the canvas into the parent's
 * space, and changes only anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace eng {

ENG_REGISTER(RectTransform)

void RectTransform::Reflect(ComponentBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const {
    return UILayout::RootCanvas(transform());
}

Rect RectTransform::rect() const {
    UILayout::Frame f;
    return UILayout::Compute(transform(), f) ? f.rect : Rect{};
}

Rect RectTransform::canvasRect() const {
    UILayout::Frame f;
    return UILayout::Compute(transform(), f) ? f.canvasRect() : Rect{};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    UILayout::Frame f;
    Canvas* c = nullptr;
    if (!UILayout::Compute(transform(), f, &c)) return {};
    Rect r = f.canvasRect();
    return {c->CanvasToWorldPoint(r.min()), c->CanvasToWorldPoint({r.x, r.yMax()}),
            c->CanvasToWorldPoint(r.max()), c->CanvasToWorldPoint({r.xMax(), r.y})};
}

Rect RectTransform::screenRect() const {
    UILayout::Frame f;
    Canvas* c = nullptr;
    if (!UILayout::Compute(transform(), f, &c)) return {};
    Rect r = f.canvasRect();
    // The bounds start inside out, so the first corner sets both of them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    const Vec2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    for (Vec2 p : corners) {
        Vec2 s;
        // One corner that can't be shown on the screen empties the whole result; there are no
        // partial bounds.
        if (!c->CanvasToScreenPoint(p, s)) return {};
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenCenter(Vec2& out) const {
    UILayout::Frame f;
    Canvas* c = nullptr;
    if (!UILayout::Compute(transform(), f, &c)) return false;
    return c->CanvasToScreenPoint(f.canvasRect().center(), out);
}

bool RectTransform::SetScreenPosition(Vec2 screen) {
    const Transform* parent = transform()->parent();
    UILayout::Frame pf;
    Canvas* c = nullptr;
    // The anchors are fractions of the parent's rectangle, so an element without a parent can't be
    // placed.
    if (!parent || !UILayout::Compute(parent, pf, &c)) return false;
    Vec2 onCanvas;
    if (!c->ScreenToCanvasPoint(screen, onCanvas)) return false;
    Vec2 want = pf.FromCanvas(onCanvas);
    // The child's frame maps its pivot to the same canvas point its parent
    // would, so the pivot's place in the parent's space is all that matters.
    const Rect& p = pf.rect;
    Vec2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vec2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    // The pivot's place when anchoredPosition is zero. For a parent from x 0 and 400 wide, with
    // anchors 0.25 and 0.75 and pivot 0.5, the anchors lie at 100 and 300 and this is 200; a
    // wanted x of 230 then gives an anchoredPosition of 30.
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    anchoredPosition = want - ref;
    return true;
}

}  // namespace eng
