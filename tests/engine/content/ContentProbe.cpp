/*
 * Registers ContentProbe from one source file, apart from its header.
 */
#include "engine/content/ContentProbe.h"

namespace content_test {
ENG_REGISTER(ContentProbe)
}
