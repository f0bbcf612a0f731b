#include "desk/WorkDeskManager.h"

ENG_REGISTER(WorkDeskManager)
