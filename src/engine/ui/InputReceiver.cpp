/*
 * Registers a component that has no fields to reflect.
 */
#include "engine/ui/InputReceiver.h"

namespace eng {

ENG_REGISTER(InputReceiver)

void InputReceiver::Reflect(ComponentBuilder<InputReceiver>&) {}

}  // namespace eng
