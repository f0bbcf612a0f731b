/*
 * Reports the logout placement to the channel service, then closes through the base panel without
 * looking at any result.
 */
#include "shell/LogoutPanel.h"

#include "engine/services/ChannelService.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"

ENG_REGISTER(LogoutPanel)

void LogoutPanel::Reflect(eng::ComponentBuilder<LogoutPanel>& b) {
    ReflectBase(b);
    b.Method("Yes", &LogoutPanel::Yes);
}

void LogoutPanel::Yes() {
    eng::Services::Channel().ReportPlacement(eng::Placement::kLogout);
    Close();
}
