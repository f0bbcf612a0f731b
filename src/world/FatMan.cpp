/*
 * Registers the FatMan component with the engine and does nothing else.
 */
#include "world/FatMan.h"

ENG_REGISTER(FatMan)
