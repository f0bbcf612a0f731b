/*
 * Registers the car component, whose small methods sit in its header.
 */
#include "world/RearWheelDrive.h"

ENG_REGISTER(RearWheelDrive)
