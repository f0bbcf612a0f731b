#include "world/WalkingMotor.h"

ENG_REGISTER(WalkingMotor)
