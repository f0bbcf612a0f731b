/*
 * Registers SpyMan, a marker component with no state or behaviour.
 */
#include "desk/SpyMan.h"

ENG_REGISTER(SpyMan)
