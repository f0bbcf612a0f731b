/*
 * Registers with the engine a marker component that carries no data.
 */
#include "world/Handicon.h"

ENG_REGISTER(Handicon)
