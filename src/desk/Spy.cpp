/*
 * Registers Spy, a marker component with no fields or methods.
 */
#include "desk/Spy.h"

ENG_REGISTER(Spy)
