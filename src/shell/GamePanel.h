#pragma once
// The game scene's own overlay: the pause button in the corner.

#include "shell/BasePanel.h"

class GamePanel : public BasePanel {
    ENG_COMPONENT(GamePanel)
public:
    GamePanel() { sceneBound = true; }
    void Pause();
    static void Reflect(eng::ComponentBuilder<GamePanel>& b);
};
