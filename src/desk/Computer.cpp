#include "desk/Computer.h"

ENG_REGISTER(Computer)
