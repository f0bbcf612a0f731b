#pragma once
// One pointer (the mouse, a finger, the console's taps) as the event system
// hands it to the components it reaches.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;                    // screen pixels from the lower-left corner
    Vec2 delta;                       // since the last event of this pointer
    Vec2 pressPosition;               // where the press began
    Ref<GameObject> pointerEnter;     // top-most element under the pointer
    Ref<GameObject> rawPointerPress;  // the element hit when the press began
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    bool dragging = false;
    // A drag begins once the pointer has moved the event system's threshold;
    // a press handler that wants every movement (a slider, a stick) clears it.
    bool useDragThreshold = true;
    bool eligibleForClick = false;
};

}  // namespace eng
