#pragma once
// Signing out of the channel's account: the channel is told, the panel closes.

#include "shell/BasePanel.h"

class LogoutPanel : public BasePanel {
    ENG_COMPONENT(LogoutPanel)
public:
    void Yes();
    static void Reflect(eng::ComponentBuilder<LogoutPanel>& b);
};
