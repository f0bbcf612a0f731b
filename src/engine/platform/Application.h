#pragma once
// The running program as game code sees it: leaving, the platform's name and
// the system's language.

#include "engine/platform/SystemLocale.h"

namespace eng {

class Application {
public:
    // Asks the current world to end the program after this frame.
    static void Quit(int exitCode = 0);
    // The operating system the game runs on.
    [[nodiscard]] static const char* platform();
    // The system's language, from this process's locale.
    [[nodiscard]] static SystemLanguage systemLanguage();
};

}  // namespace eng
