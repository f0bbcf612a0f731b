/*
 * Turns a chain of transforms into rectangles and a mapping to canvas pixels. Compute climbs from
 * an object to its top-most canvas, then comes back down, with Child deriving each frame from the
 * one above it. UISystem's hit test descends with the same CanvasFrame and Child steps, so both
 * arrive at the same geometry. Frames are plain values, and nothing is cached between calls.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Vec2 UILayout::Frame::FromCanvas(Vec2 c) const {
    // A scale within kEpsilon of zero has no usable inverse, so that axis yields 0 rather than an
    // infinite or huge coordinate.
    auto inv = [](float v, float k) { return std::fabs(k) > kEpsilon ? v / k : 0.0f; };
    return {inv(c.x - offset.x, scale.x), inv(c.y - offset.y, scale.y)};
}

Rect UILayout::Frame::canvasRect() const {
    Vec2 a = ToCanvas(rect.min()), b = ToCanvas(rect.max());
    // A negative scale mirrors the element; its rectangle stays the same area.
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)});
}

UILayout::Frame UILayout::CanvasFrame(const Canvas& canvas) {
    Frame f;
    Vec2 s = canvas.size();
    f.rect = {0, 0, s.x, s.y};
    return f;
}

const RectTransform* UILayout::FindRect(const GameObject* go) {
    static const ComponentType& type = RectTransform::StaticType();
    // Type records are compared by address, so only an exact RectTransform matches, and one being
    // destroyed counts as absent.
    for (const auto& c : go->components())
        if (&c->Type() == &type && !c->IsDestroying())
            return static_cast<const RectTransform*>(c.get());
    return nullptr;
}

UILayout::Frame UILayout::Child(const Frame& parent, const Transform& child) {
    return Child(parent, child, FindRect(child.gameObject()));
}

UILayout::Frame UILayout::Child(const Frame& parent, const Transform& child,
                                const RectTransform* rt) {
    Frame f;
    Vec2 pivotPos;
    if (rt) {
        const Rect& p = parent.rect;
        Vec2 aMin{p.x + p.width * rt->anchorMin.x, p.y + p.height * rt->anchorMin.y};
        Vec2 aMax{p.x + p.width * rt->anchorMax.x, p.y + p.height * rt->anchorMax.y};
        Vec2 span = aMax - aMin;
        // sizeDelta is added to the span between the anchors. With a parent 100 wide from 0,
        // anchors 0 and 1, sizeDelta -20, pivot 0.5 and no anchored offset, the span is 100, the
        // size 80, the pivot lands at 50 and the rectangle starts at 10.
        Vec2 size = span + rt->sizeDelta;
        pivotPos = {aMin.x + span.x * rt->pivot.x + rt->anchoredPosition.x,
                    aMin.y + span.y * rt->pivot.y + rt->anchoredPosition.y};
        f.rect = {pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y, size.x,
                  size.y};
    } else {
        f.rect = parent.rect;
        pivotPos = parent.rect.center();
    }
    Vec3 ls = child.localScale();
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    // Keeps the pivot fixed while scaling. Under an unscaled parent, pivot 50 and local scale 2
    // give offset -50, and 2 * 50 - 50 is 50 again.
    f.offset = {parent.offset.x + parent.scale.x * pivotPos.x * (1 - ls.x),
                parent.offset.y + parent.scale.y * pivotPos.y * (1 - ls.y)};
    return f;
}

Canvas* UILayout::RootCanvas(const Transform* t) {
    Canvas* root = nullptr;
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool UILayout::Compute(const Transform* t, Frame& out, Canvas** rootOut) {
    // Interface trees are shallow; a fixed chain keeps this free of allocation.
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int n = 0;
    Canvas* root = nullptr;
    int rootIndex = -1;
    for (const Transform* p = t; p; p = p->parent()) {
        // A chain of more than 64 transforms also fails, and `out` is left as it was.
        if (n == kMaxDepth) return false;
        chain[n] = p;
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) {
            root = c;
            rootIndex = n;
        }
        ++n;
    }
    if (!root) return false;
    Frame f = CanvasFrame(*root);
    // The chain is stored child first, so counting down visits parents before children. A nested
    // canvas is laid out like any other element, and for the root itself the loop does not run.
    for (int i = rootIndex - 1; i >= 0; --i) f = Child(f, *chain[i]);
    out = f;
    if (rootOut) *rootOut = root;
    return true;
}

}  // namespace eng
