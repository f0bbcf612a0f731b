/*
 * Registers the component, whose only data is one object reference.
 */
#include "desk/FatMan.h"

ENG_REGISTER(FatMan)
