/*
 * Registers Stamp, whose only reflected data is its name.
 */
#include "desk/Stamp.h"

ENG_REGISTER(Stamp)
