/*
 * Registers Quest with the engine; its fields and reflection live in the header.
 */
#include "desk/Quest.h"

ENG_REGISTER(Quest)
