/*
 * Registers Obj, whose kind is filled in from content.
 */
#include "desk/Obj.h"

ENG_REGISTER(Obj)
