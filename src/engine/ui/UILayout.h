#pragma once
// Where interface elements sit. Every element has a rectangle measured in its
// parent's layout space (anchors, pivot, offsets; an object without a
// RectTransform fills its parent), and a map from that space to canvas pixels
// that carries the scales of the element and everything above it, each taken
// about that object's pivot. Rotations of interface objects are not applied.

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

class UILayout {
public:
    struct Frame {
        Rect rect;         // in the parent's layout space
        Vec2 scale{1, 1};  // canvas = scale * p + offset, for points of `rect`'s space
        Vec2 offset{0, 0};

        [[nodiscard]] Vec2 ToCanvas(Vec2 p) const {
            return {scale.x * p.x + offset.x, scale.y * p.y + offset.y};
        }
        [[nodiscard]] Vec2 FromCanvas(Vec2 c) const;
        // The element's rectangle in canvas pixels.
        [[nodiscard]] Rect canvasRect() const;
    };

    // The frame of a canvas itself: its full size, nothing scaled.
    static Frame CanvasFrame(const Canvas& canvas);
    // One step down the hierarchy, from the parent's frame to the child's.
    static Frame Child(const Frame& parent, const Transform& child);
    // The same, with the child's RectTransform (or null) already in hand.
    static Frame Child(const Frame& parent, const Transform& child, const RectTransform* rt);
    // The object's RectTransform, found without a dynamic cast per component:
    // layout and hit testing ask for it on every element.
    static const RectTransform* FindRect(const GameObject* go);
    // The frame of any object under a canvas, worked out from the top-most
    // canvas above it. False when no canvas holds it.
    static bool Compute(const Transform* t, Frame& out, Canvas** rootOut = nullptr);
    // The top-most canvas above (or on) `t`, or null.
    static Canvas* RootCanvas(const Transform* t);
};

}  // namespace eng
