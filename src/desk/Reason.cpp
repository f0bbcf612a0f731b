/*
 * Registers Reason with the engine; its only field is reflected in the header.
 */
#include "desk/Reason.h"

ENG_REGISTER(Reason)
