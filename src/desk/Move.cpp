/*
 * Registers Move, which carries no data or behaviour of its own.
 */
#include "desk/Move.h"

ENG_REGISTER(Move)
