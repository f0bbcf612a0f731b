#pragma once
// The splash of the start scene: the game's name and a bar that fills, then
// the menu.

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Image;
}

class StartPanel : public BasePanel {
    ENG_COMPONENT(StartPanel)
public:
    // Its scene's own: a script or a test that loads another scene first
    // takes the splash (and its way to the menu) down with the start scene.
    StartPanel() { sceneBound = true; }
    eng::Ref<eng::Image> bar;
    float seconds = 2.5f;

    void Init() override;
    static void Reflect(eng::ComponentBuilder<StartPanel>& b);

private:
    eng::Tween fill_;
};
