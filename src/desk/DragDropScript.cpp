#include "desk/DragDropScript.h"

ENG_REGISTER(DragDropScript)
