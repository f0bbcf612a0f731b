/*
 * Registers the component, whose single field is bound in its header; it adds no behaviour here.
 */
#include "desk/AccessPrizesFarmer.h"

ENG_REGISTER(AccessPrizesFarmer)
