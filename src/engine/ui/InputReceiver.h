#pragma once
// Lets a canvas take taps. Placed beside the Canvas; while it is switched off
// (or missing) taps go straight through the canvas to whatever lies below, as
// the booth computer's screen does outside the computer view.

#include "engine/core/Component.h"

namespace eng {

class InputReceiver : public Behaviour {
    ENG_COMPONENT(InputReceiver)
public:
    static void Reflect(ComponentBuilder<InputReceiver>& b);
};

}  // namespace eng
