/*
 * Registers the component, which only holds a reference for others.
 */
#include "world/EscapeManager.h"

ENG_REGISTER(EscapeManager)
