/*
 * Exposes a Yes method that asks the channel service to quit the game.
 */
#include "shell/ExitPanel.h"

#include "engine/services/Services.h"

ENG_REGISTER(ExitPanel)

void ExitPanel::Reflect(eng::ComponentBuilder<ExitPanel>& b) {
    ReflectBase(b);
    b.Method("Yes", &ExitPanel::Yes);
}

void ExitPanel::Yes() {
    eng::Services::Channel().RequestQuit();
}
