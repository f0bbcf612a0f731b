/*
 * Passes a quit request to the current world, or logs a warning if there is none, and reports the
 * platform's name and language.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void Application::Quit(int exitCode) {
    if (World* w = World::Current())
        w->RequestQuit(exitCode);
    else
        Debug::LogWarning("quit asked for with no world running");
}

const char* Application::platform() {
    return "Linux";
}

SystemLanguage Application::systemLanguage() {
    return SystemLocale::LanguageOf(SystemLocale::ProcessVariables());
}

}  // namespace eng
