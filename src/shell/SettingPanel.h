#pragma once
// The reward shell's sound switches: music and sounds off, or on.

#include "shell/BasePanel.h"

class SettingPanel : public BasePanel {
    ENG_COMPONENT(SettingPanel)
public:
    void SoundsOff();
    void SoundsOn();
    static void Reflect(eng::ComponentBuilder<SettingPanel>& b);
};
