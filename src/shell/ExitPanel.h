#pragma once
// "Leave the game?" with yes and no.

#include "shell/BasePanel.h"

class ExitPanel : public BasePanel {
    ENG_COMPONENT(ExitPanel)
public:
    void Yes();
    static void Reflect(eng::ComponentBuilder<ExitPanel>& b);
};
